#pragma once
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/LineMesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class Material;

// A ribbon behind a moving object: it records where the object has been (a point each time it
// has moved minVertexDistance) and lets points go once they are `time` seconds old on the game
// clock. Width and colour run from start at the object to end at the oldest point, by age.
// A trail whose points all lie within half a pixel of the object draws nothing: it has no
// length to show (a drop at rest in a pile, hidden behind its neighbours anyway).
class TrailRenderer : public Renderer {
 public:
  // Read by every frame's passes over a level's drops: kept together at the front, beside the
  // state those passes use (see the private part below), so a drop at rest costs its trail a
  // couple of cache lines a frame.
  float time = 5.0f;
  float minVertexDistance = 0.1f;
  float startWidth = 0.1f;
  float endWidth = 0.0f;
  bool emitting = true;

 private:
  struct Point {
    glm::vec2 position;
    float time;
  };
  // The live points, oldest first, in a ring kept inside the renderer while there are few (a
  // drop at rest has one or two): a frame reaches for no other memory to see them.
  class Points {
   public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Point& operator[](size_t i) const { return data()[(head_ + i) & (cap_ - 1)]; }
    const Point& back() const { return (*this)[size_ - 1]; }
    void push_back(const Point& p);
    void pop_front() {
      head_ = (head_ + 1) & (cap_ - 1);
      --size_;
    }
    void clear() { head_ = size_ = 0; }

   private:
    static constexpr uint32_t kInline = 8;  // a power of two, as every capacity
    const Point* data() const { return cap_ == kInline ? inline_.data() : heap_.data(); }
    uint32_t cap_ = kInline, head_ = 0, size_ = 0;
    std::array<Point, kInline> inline_{};
    std::vector<Point> heap_;
  };

  // The oldest live point's time and the newest point: a drop at rest checks these every
  // frame without reaching for its points.
  float oldest_ = 0;
  glm::vec2 newest_{0.0f};
  // Where the object was at the last WorldBounds, and how far from there the furthest point
  // lay (squared).
  mutable glm::vec2 head_{0.0f};
  mutable float spread_ = 0;
  Points points_;

 public:
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0.0f);
  int numCapVertices = 0;
  int numCornerVertices = 0;
  LineTextureMode textureMode = LineTextureMode::Stretch;
  std::shared_ptr<Material> material;

  static void Reflect(TypeBuilder<TrailRenderer>& t);

  void LateUpdate() override;
  // Forgets the recorded points (after a teleport).
  void Clear();
  // Recorded points, oldest first (the object's own position is not among them).
  int positionCount() const { return static_cast<int>(points_.size()); }
  glm::vec3 GetPosition(int index) const;

  void Draw(RenderContext& ctx) override;
  bool WorldBounds(glm::vec2& min, glm::vec2& max) const override;

 private:
  // Every recorded point lies within `within` of the head.
  bool Still(const glm::vec2& head, float within) const;
  void DropOld(float now);
};

}  // namespace engine
