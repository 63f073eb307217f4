#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/LineMesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class Material;

// A strip through a list of points: widths and colours run from start to end along its length,
// optional round caps and joins, and a material whose colour tints it and whose texture runs
// along it (scrolled by the material's texture offset).
class LineRenderer : public Renderer {
 public:
  std::vector<glm::vec3> positions;
  bool useWorldSpace = true;  // false: positions are in the object's local space
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  int numCapVertices = 0;
  int numCornerVertices = 0;
  LineTextureMode textureMode = LineTextureMode::Tile;
  std::shared_ptr<Material> sharedMaterial;

  static void Reflect(TypeBuilder<LineRenderer>& t);

  // A line has at most this many points (a drawn stroke has a few hundred).
  static constexpr int kMaxPositions = 100000;
  int positionCount() const { return static_cast<int>(positions.size()); }
  // New points start at the origin; a shorter count drops the last ones.
  void SetPositionCount(int count);
  // An index out of range logs an error and changes nothing (reads the origin).
  void SetPosition(int index, const glm::vec3& position);
  glm::vec3 GetPosition(int index) const;
  void SetPositions(const std::vector<glm::vec3>& points) { positions = points; }
  void SetWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
  }
  void SetColors(const Color& start, const Color& end) {
    startColor = start;
    endColor = end;
  }

  void Draw(RenderContext& ctx) override;
  bool WorldBounds(glm::vec2& min, glm::vec2& max) const override;
  LineRenderer* AsLineRenderer() override { return this; }

  // Lines drawn one right after the other that meet end to end, each one solid colour and
  // width all along with round caps, nothing see-through and no texture, look the same with
  // one bend drawn where they meet instead of two caps (a drawn line is a piece per segment).
  // The render system, each frame before drawing: Prepare every line it draws (false: this
  // one never joins), then Join each such line to the one drawn just before it.
  bool PrepareJoins(uint64_t frame, std::vector<glm::vec2>& scratch);
  static void Join(LineRenderer& first, LineRenderer& next);

 private:
  // The points in world space into `out`.
  void WorldPoints(std::vector<glm::vec2>& out) const;

  struct Joins {
    uint64_t frame = 0;  // the frame these hold for
    LineEnds ends;
    float width = 0;
    Color color;
    LineJoint start, end;
  };
  Joins joins_;
};

}  // namespace engine
