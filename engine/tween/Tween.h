#pragma once
#include <glm/glm.hpp>

#include "engine/tween/Ease.h"

namespace engine {

class GameObject;
class ScaleTween;

// Tweens started from code. Each is a component on the tweened object, so it runs on the game
// clock and dies with the object.
class Tween {
 public:
  static ScaleTween& Scale(GameObject& object, glm::vec3 to, float duration, float delay = 0.0f,
                           Ease ease = Ease::Linear);
  // Stops every scale tween on the object where it is.
  static void Cancel(GameObject& object);
};

}  // namespace engine
