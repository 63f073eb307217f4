/*
 * Checks outlines, cuts them into convex pieces and fills Box2D polygon shapes from such pieces.
 * CheckPolygonPoints has to come before the split, which relies on an outline that does not cross
 * itself. MakePolygonShape tests its points again, because a piece may have been scaled since it
 * was cut. The geometry rests on the sign of Cross: positive means a left turn.
 */
#include "engine/physics/PolygonGeometry.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsLimits.h"

namespace engine {
namespace {

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one.
float SignedArea(const std::vector<glm::vec2>& p) {
  float twice = 0;
  for (size_t i = 0; i < p.size(); ++i) twice += Cross(p[i], p[(i + 1) % p.size()]);
  return twice * 0.5f;
}

// Area of the convex hull (monotone chain); 0 for collinear points.
float HullArea(std::vector<glm::vec2> p) {
  std::sort(p.begin(), p.end(),
            [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<glm::vec2> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Cross(h[k - 1] - h[k - 2], p[i] - h[k - 2]) <= 0) --k;
    h[k++] = p[i];
  }
  // t stops this backward pass from popping points of the hull half already built. Needs at least
  // one point; the callers make sure of 3.
  for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && Cross(h[k - 1] - h[k - 2], p[i] - h[k - 2]) <= 0) --k;
    h[k++] = p[i];
  }
  // The backward pass ends on the starting point again, so the last entry is dropped.
  h.resize(k > 0 ? k - 1 : 0);
  return h.size() < 3 ? 0.0f : std::fabs(SignedArea(h));
}

// True when each segment's ends lie strictly on opposite sides of the other. A touching end or a
// collinear overlap gives a zero and does not count.
bool SegmentsCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
  const float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
  const float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 &&
         d4 != 0;
}

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  // Counter-clockwise triangle; points on an edge count as inside, so ears never touch others.
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

constexpr float kMinArea = 1e-5f;  // m², well above Box2D's own degenerate-area limit

}  // namespace

std::string CheckPolygonPoints(const std::vector<glm::vec2>& points) {
  const size_t n = points.size();
  if (n < 3) return "a polygon needs at least 3 points, got " + std::to_string(n);
  for (size_t i = 0; i < n; ++i)
    if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y))
      return "point " + std::to_string(i) + " is not a finite number";
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      if (glm::distance(points[i], points[j]) < kMinPointSpacing)
        return "points " + std::to_string(i) + " and " + std::to_string(j) +
               " are closer than 0.005 (welded)";
  // The hull's area, not the signed one: the lobes of a bow tie such as (0,0), (1,1), (1,0), (0,1)
  // cancel to 0, and it would be called collinear instead of reaching the crossing test below.
  if (HullArea(points) < kMinArea) return "the points are collinear: the polygon has no area";
  // Edge i runs from point i to the next. Starting at i + 2 skips the neighbour that shares a
  // point, so a square leaves the pairs 0-2 and 1-3.
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (SegmentsCross(points[i], points[i + 1], points[j], points[(j + 1) % n]))
        return "edges " + std::to_string(i) + " and " + std::to_string(j) +
               " cross: the outline must not intersect itself";
    }
  return "";
}

std::string CheckEdgePoints(const std::vector<glm::vec2>& points) {
  if (points.size() < 2)
    return "an edge needs at least 2 points, got " + std::to_string(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y))
      return "point " + std::to_string(i) + " is not a finite number";
    // Consecutive points alone are compared, so a chain may come back to an earlier point.
    if (i > 0 && glm::distance(points[i - 1], points[i]) < kMinPointSpacing)
      return "points " + std::to_string(i - 1) + " and " + std::to_string(i) +
             " are closer than 0.005 (welded)";
  }
  return "";
}

bool SplitIntoConvexPieces(const std::vector<glm::vec2>& input,
                           std::vector<std::vector<glm::vec2>>& pieces) {
  pieces.clear();
  std::vector<glm::vec2> p = input;
  // The turn tests and InTriangle below need counter-clockwise order.
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  const size_t n = p.size();

  // Convex: every turn goes left (straight runs allowed).
  bool convex = true;
  for (size_t i = 0; i < n && convex; ++i)
    convex = Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]) >= 0;
  if (convex) {
    // Fans from the first point, 8 vertices each, sharing their edges.
    for (size_t i = 1; i + 1 < n; i += b2_maxPolygonVertices - 2) {
      std::vector<glm::vec2> piece{p[0]};
      // Each fan repeats the last point of the one before, hence the step of 6. With 10 points: 0
      // and 1 to 7, then 0 and 7 to 9.
      for (size_t j = i; j < n && piece.size() < b2_maxPolygonVertices; ++j) piece.push_back(p[j]);
      if (piece.size() >= 3) pieces.push_back(std::move(piece));
    }
    return !pieces.empty();
  }

  // Ear clipping on the counter-clockwise outline.
  std::vector<size_t> idx(n);
  for (size_t i = 0; i < n; ++i) idx[i] = i;
  // Each pass removes one vertex or gives up, so the loop ends.
  while (idx.size() > 3) {
    const size_t m = idx.size();
    bool clipped = false;
    for (size_t i = 0; i < m && !clipped; ++i) {
      const glm::vec2 a = p[idx[(i + m - 1) % m]], b = p[idx[i]], c = p[idx[(i + 1) % m]];
      const float turn = Cross(b - a, c - b);
      if (std::fabs(turn) * 0.5f < 1e-9f) {  // a straight run: the vertex adds nothing
        idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
        clipped = true;
        break;
      }
      if (turn < 0) continue;  // reflex corner
      bool empty = true;
      // An ear may hold no other remaining vertex. In the L (0,0), (2,0), (2,1), (1,1), (1,2),
      // (0,2) the corner (0,0) is refused, as (1,1) lies on its cutting edge; (2,0) is clipped
      // first.
      for (size_t k = 0; k < m && empty; ++k) {
        const size_t v = idx[k];
        if (v == idx[(i + m - 1) % m] || v == idx[i] || v == idx[(i + 1) % m]) continue;
        empty = !InTriangle(p[v], a, b, c);
      }
      if (!empty) continue;
      // A sliver gives no piece, but its vertex still goes so the clipping can carry on.
      if (Cross(b - a, c - a) * 0.5f >= kMinArea) pieces.push_back({a, b, c});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) return false;
  }
  if (idx.size() == 3) {
    const glm::vec2 a = p[idx[0]], b = p[idx[1]], c = p[idx[2]];
    if (Cross(b - a, c - a) * 0.5f >= kMinArea) pieces.push_back({a, b, c});
  }
  return !pieces.empty();
}

bool MakePolygonShape(const std::vector<glm::vec2>& points, b2PolygonShape& shape) {
  const size_t n = points.size();
  if (n < 3 || n > b2_maxPolygonVertices) return false;
  // Box2D welds within 0.5 linear slop; keep a margin above that.
  constexpr float kWeld = 0.6f * b2_linearSlop;
  for (size_t i = 0; i < n; ++i) {
    if (!IsUsablePoint(points[i])) return false;
    for (size_t j = i + 1; j < n; ++j)
      if (glm::distance(points[i], points[j]) < kWeld) return false;
  }
  // Written as a negated >= so that a NaN area is refused too.
  if (!(HullArea(points) >= kMinArea)) return false;
  b2Vec2 v[b2_maxPolygonVertices];
  for (size_t i = 0; i < n; ++i) v[i].Set(points[i].x, points[i].y);
  shape.Set(v, static_cast<int32>(n));
  return true;
}

}  // namespace engine
