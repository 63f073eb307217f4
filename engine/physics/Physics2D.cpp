/*
 * Forwards each query unchanged to the physics world of the engine passed in; it keeps no state,
 * so results depend on that world and the arguments alone.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

RaycastHit2D Physics2D::Raycast(Engine& engine, glm::vec2 origin, glm::vec2 direction,
                                float distance, const QueryFilter& filter) {
  return engine.physics().Raycast(origin, direction, distance, filter);
}

Collider2D* Physics2D::OverlapPoint(Engine& engine, glm::vec2 point, const QueryFilter& filter) {
  return engine.physics().OverlapPoint(point, filter);
}

}  // namespace engine
