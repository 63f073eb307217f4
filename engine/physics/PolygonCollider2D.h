#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// The outline as scene data gives it; checked when the scene loads.
struct PolygonPoints {
  std::vector<glm::vec2> points;
};

template <>
struct FieldCodec<PolygonPoints> {
  static void Read(const Json& j, LoadContext& ctx, PolygonPoints& v);
  static Json Write(const PolygonPoints& v) {
    return FieldCodec<std::vector<glm::vec2>>::Write(v.points);
  }
};

// A simple polygon (convex or not, any number of points). Box2D takes convex pieces of at most
// 8 vertices, so the outline is split: a convex one into fans, a concave one into triangles.
class PolygonCollider2D : public Collider2D {
 public:
  static void Reflect(TypeBuilder<PolygonCollider2D>& t);
  PolygonCollider2D();

  const std::vector<glm::vec2>& points() const { return points_; }
  // False (with a log line, keeping the old outline) when the points cannot make a polygon.
  bool SetPoints(std::vector<glm::vec2> points);

 protected:
  void BuildShapes(const ShapeFrame& frame, const ShapeSink& sink) const override;

 private:
  bool Assign(std::vector<glm::vec2> points);

  std::vector<glm::vec2> points_;
  std::vector<std::vector<glm::vec2>> pieces_;  // convex, in collider space, before the offset
};

}  // namespace engine
