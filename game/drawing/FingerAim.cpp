#include "game/drawing/FingerAim.h"

#include <cmath>

#include "engine/core/Angles.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace game {

void FingerAim::Reflect(engine::TypeBuilder<FingerAim>& t) {
  t.Field("TargetPlayer", &FingerAim::TargetPlayer).Field("g", &FingerAim::g);
}

void FingerAim::Update() {
  engine::Camera* camera = engine::Camera::main(engine());
  if (!camera) return;
  const glm::vec3 finger =
      camera->ScreenToWorldPoint(glm::vec3(engine().input().mousePosition(), 0.0f));
  const glm::vec3 here = transform().position();
  const float angle = std::atan2(finger.y - here.y, finger.x - here.x) * engine::kDegPerRad;
  const glm::quat target = glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1));
  // The turn eases at a rate of 10 per frame, which clamps to a full step: the segment faces
  // the finger at once, every frame.
  transform().SetRotation(target);
}

}  // namespace game
