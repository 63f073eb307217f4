#pragma once
#include <glm/glm.hpp>

#include "engine/physics/QueryFilter.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;
class PhysicsWorld;

// Ray casts and point queries against the bodies where the physics world's last step (or sync)
// left them. The rules where several colliders qualify are documented on PhysicsWorld.
class PhysicsQueries {
 public:
  explicit PhysicsQueries(const PhysicsWorld& physics) : physics_(physics) {}

  RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                       const QueryFilter& filter) const;
  // The collider containing the point, by the filter's rules.
  Collider2D* PointQuery(glm::vec2 point, const QueryFilter& filter) const;

 private:
  const PhysicsWorld& physics_;
};

}  // namespace engine
