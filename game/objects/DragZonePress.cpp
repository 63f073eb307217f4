#include "game/objects/DragZonePress.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace game {

std::string PressedObjectName(engine::Engine& engine) {
  const engine::Camera* camera = engine::Camera::main(engine);
  if (!camera) return {};
  const glm::vec3 finger =
      camera->ScreenToWorldPoint(glm::vec3(engine.input().mousePosition(), 0.0f));
  // Asked every frame, as each zone does; only the press frame uses the answer.
  const engine::Collider2D* hit =
      engine.physics()
          .Raycast(glm::vec2(finger), glm::vec2(0.0f), std::numeric_limits<float>::infinity())
          .collider;
  if (!engine.input().GetMouseButtonDown() || !hit) return {};
  return hit->gameObject().name();
}

}  // namespace game
