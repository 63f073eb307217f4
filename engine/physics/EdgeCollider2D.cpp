/*
 * Checks an edge chain's points with CheckEdgePoints, both when read from scene data and in
 * SetPoints, and turns each neighbouring pair into a Box2D edge for the sink.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <box2d/box2d.h>

#include "engine/log/Log.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PolygonGeometry.h"

namespace engine {

void FieldCodec<EdgePoints>::Read(const Json& j, LoadContext& ctx, EdgePoints& v) {
  FieldCodec<std::vector<glm::vec2>>::Read(j, ctx, v.points);
  const std::string error = CheckEdgePoints(v.points);
  if (!error.empty()) ctx.Fail(error);
}

void EdgeCollider2D::Reflect(TypeBuilder<EdgeCollider2D>& t) {
  t.Base<Collider2D>().Property<EdgePoints>(
      "points", [](const EdgeCollider2D& c) { return EdgePoints{c.points_}; },
      [](EdgeCollider2D& c, EdgePoints p) { c.points_ = std::move(p.points); }, kLength);
}

bool EdgeCollider2D::SetPoints(std::vector<glm::vec2> points) {
  const std::string error = CheckEdgePoints(points);
  if (!error.empty()) {
    Log::error("EdgeCollider2D on " + gameObject().Path() + ": " + error +
               "; the chain is unchanged");
    return false;
  }
  points_ = std::move(points);
  // Comes after the move, so a rebuild it leads to reads the new chain.
  ShapeChanged();
  return true;
}

void EdgeCollider2D::BuildShapes(const ShapeFrame& frame, const ShapeSink& sink) const {
  constexpr float kShortest = 0.6f * b2_linearSlop;
  for (size_t i = 1; i < points_.size(); ++i) {
    const glm::vec2 a = frame.Map(points_[i - 1] + offset());
    const glm::vec2 b = frame.Map(points_[i] + offset());
    // Written as a negated >= so that a NaN length is skipped too; a plain < would let it through.
    // The next segment still starts at points_[i], so a skipped one is not bridged.
    if (!(glm::distance(a, b) >= kShortest) || !IsUsablePoint(a) || !IsUsablePoint(b)) continue;
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(a.x, a.y), b2Vec2(b.x, b.y));
    sink(edge);
  }
}

}  // namespace engine
