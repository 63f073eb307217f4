#pragma once

namespace engine {

// What one ray cast or point query may report. Given with each query, so a caller that wants
// to look past triggers does it without changing what the next query sees.
struct QueryFilter {
  // Trigger colliders are reported like solid ones.
  bool hitTriggers = true;
  // A collider containing the ray's start is hit at fraction 0 (Box2D's own ray cast skips it).
  // Off, such a collider is not reported. Point queries always look inside.
  bool startInColliders = true;
};

}  // namespace engine
