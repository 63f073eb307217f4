#pragma once
#include <glm/glm.hpp>

namespace engine {

class Collider2D;

// The closest hit of a ray cast; reads false when nothing was hit.
// A ray that starts inside a collider (QueryFilter::startInColliders on) hits it at distance 0 and
// fraction 0, with the normal facing back along the ray.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  glm::vec2 point{0.0f};
  glm::vec2 normal{0.0f};
  glm::vec2 centroid{0.0f};  // where the ray stopped: the hit point for a ray
  float distance = 0.0f;     // along the normalised direction
  float fraction = 0.0f;     // distance / length cast (the given distance, at most kMaxRayLength)

  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
