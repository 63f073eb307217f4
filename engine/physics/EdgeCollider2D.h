#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

struct EdgePoints {
  std::vector<glm::vec2> points;
};

template <>
struct FieldCodec<EdgePoints> {
  static void Read(const Json& j, LoadContext& ctx, EdgePoints& v);
  static Json Write(const EdgePoints& v) {
    return FieldCodec<std::vector<glm::vec2>>::Write(v.points);
  }
};

// An open chain of segments through `points`. Each segment is a two-sided edge, so things
// collide with it from either side; it has no area and so adds no mass.
class EdgeCollider2D : public Collider2D {
 public:
  static void Reflect(TypeBuilder<EdgeCollider2D>& t);

  const std::vector<glm::vec2>& points() const { return points_; }
  // False (with a log line, keeping the old chain) when the points cannot make a chain.
  bool SetPoints(std::vector<glm::vec2> points);

 protected:
  void BuildShapes(const ShapeFrame& frame, const ShapeSink& sink) const override;

 private:
  std::vector<glm::vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace engine
