/*
 * Forwards each query unchanged to the physics world of the engine passed in, so nothing is stored
 * here and each engine answers for its own world.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

RaycastHit2D Physics2D::Raycast(Engine& engine, glm::vec2 origin, glm::vec2 direction,
                                float distance) {
  return engine.physics().Raycast(origin, direction, distance);
}

Collider2D* Physics2D::OverlapPoint(Engine& engine, glm::vec2 point) {
  return engine.physics().OverlapPoint(point);
}

}  // namespace engine
