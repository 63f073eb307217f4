#pragma once
#include <functional>

namespace engine {

class Collider2D;

// What one ray cast or point query may report. Given with each query, so a caller that wants
// to look past triggers does it without changing what the next query sees.
struct QueryFilter {
  // Trigger colliders are reported like solid ones.
  bool hitTriggers = true;
  // A collider containing the ray's start is hit at fraction 0 (Box2D's own ray cast skips it).
  // Off, such a collider is not reported. Point queries always look inside.
  bool startInColliders = true;
  // Colliders the query looks through as if they were not there (none when empty).
  std::function<bool(const Collider2D&)> lookThrough;
  // Solid boxes and polygons contain a point only inside their outline with the corners
  // rounded to this radius (game units): a point that merely clips a corner is outside.
  float cornerRadius = 0.0f;
};

}  // namespace engine
