#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

class b2PolygonShape;

namespace engine {

// Box2D asserts (and so aborts) on polygons it cannot hull: fewer than 3 points, points welded
// within half a linear slop, collinear points, more than 8 vertices. Collider data is checked
// here first, so bad data is a clear message instead.

// Points closer than this are welded: a data error.
inline constexpr float kMinPointSpacing = 0.005f;

// The reason `points` cannot outline a polygon collider, or "" when they can.
std::string CheckPolygonPoints(const std::vector<glm::vec2>& points);
// The reason `points` cannot make an edge chain, or "" when they can.
std::string CheckEdgePoints(const std::vector<glm::vec2>& points);

// Splits a checked polygon into convex pieces Box2D takes: a convex outline becomes fans of at
// most 8 vertices, a concave one triangles (ear clipping). False if it cannot be split.
bool SplitIntoConvexPieces(const std::vector<glm::vec2>& points,
                           std::vector<std::vector<glm::vec2>>& pieces);

// Fills `shape` only when Box2D will accept the convex points (3 to 8, none welded, some
// area); false otherwise, e.g. for a shape scaled down to nothing.
bool MakePolygonShape(const std::vector<glm::vec2>& points, b2PolygonShape& shape);

}  // namespace engine
