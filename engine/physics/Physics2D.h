#pragma once
#include <glm/glm.hpp>
#include <limits>

#include "engine/physics/QueryFilter.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;
class Engine;

// Physics queries as game code asks them. The filter is this query's own; the order rule where
// several colliders qualify is documented on PhysicsWorld.
class Physics2D {
 public:
  // The closest collider along the ray; a zero direction or distance asks about the start point.
  static RaycastHit2D Raycast(Engine& engine, glm::vec2 origin, glm::vec2 direction,
                              float distance = std::numeric_limits<float>::infinity(),
                              const QueryFilter& filter = {});
  // The collider containing the point (the latest to wake, where several do), or null.
  static Collider2D* OverlapPoint(Engine& engine, glm::vec2 point, const QueryFilter& filter = {});
};

}  // namespace engine
