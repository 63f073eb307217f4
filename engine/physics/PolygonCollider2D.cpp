/*
 * Keeps a polygon outline together with its convex pieces and turns the pieces into Box2D shapes.
 * The constructor, SetPoints and the scene data setter all go through Assign, which replaces
 * outline and pieces together so that they match. BuildShapes works from the stored pieces and
 * does not split again.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include "engine/log/Log.h"
#include "engine/physics/PolygonGeometry.h"

namespace engine {

void FieldCodec<PolygonPoints>::Read(const Json& j, LoadContext& ctx, PolygonPoints& v) {
  FieldCodec<std::vector<glm::vec2>>::Read(j, ctx, v.points);
  const std::string error = CheckPolygonPoints(v.points);
  if (!error.empty()) ctx.Fail(error);
  // A trial split whose pieces are thrown away; Assign makes them again when the property is set.
  std::vector<std::vector<glm::vec2>> pieces;
  if (!SplitIntoConvexPieces(v.points, pieces))
    ctx.Fail("the outline cannot be split into convex pieces");
}

void PolygonCollider2D::Reflect(TypeBuilder<PolygonCollider2D>& t) {
  t.Base<Collider2D>().Property<PolygonPoints>(
      "points", [](const PolygonCollider2D& c) { return PolygonPoints{c.points_}; },
      [](PolygonCollider2D& c, PolygonPoints p) { c.Assign(std::move(p.points)); }, kLength);
}

PolygonCollider2D::PolygonCollider2D() {
  // A square of side 1 around the origin.
  Assign({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
}

bool PolygonCollider2D::SetPoints(std::vector<glm::vec2> points) {
  const std::string error = CheckPolygonPoints(points);
  if (!error.empty()) {
    Log::error("PolygonCollider2D on " + gameObject().Path() + ": " + error +
               "; the outline is unchanged");
    return false;
  }
  if (!Assign(std::move(points))) return false;
  // Reached only after the new outline is stored, so a refused one causes no rebuild.
  ShapeChanged();
  return true;
}

bool PolygonCollider2D::Assign(std::vector<glm::vec2> points) {
  std::vector<std::vector<glm::vec2>> pieces;
  // Splitting into a local leaves the old outline and pieces untouched on failure.
  if (!SplitIntoConvexPieces(points, pieces)) {
    Log::error("PolygonCollider2D: the outline could not be split into convex pieces");
    return false;
  }
  points_ = std::move(points);
  pieces_ = std::move(pieces);
  return true;
}

void PolygonCollider2D::BuildShapes(const ShapeFrame& frame, const ShapeSink& sink) const {
  std::vector<glm::vec2> mapped;
  for (const auto& piece : pieces_) {
    mapped.clear();
    // The offset is added before the mapping, so it goes through the frame like the points do.
    for (glm::vec2 p : piece) mapped.push_back(frame.Map(p + offset()));
    b2PolygonShape shape;
    // A piece too small for Box2D is skipped, and the others still get their shapes.
    if (MakePolygonShape(mapped, shape)) sink(shape);
  }
}

}  // namespace engine
