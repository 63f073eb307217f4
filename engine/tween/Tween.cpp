/*
 * Scale returns the new component so the caller can still set onComplete on it. Cancel passes over
 * finished tweens, which have already asked for their own destruction.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Engine.h"
#include "engine/tween/ScaleTween.h"

namespace engine {

ScaleTween& Tween::Scale(GameObject& object, glm::vec3 to, float duration, float delay, Ease ease) {
  auto& tween = object.AddComponent<ScaleTween>();
  tween.to = to;
  tween.duration = duration;
  tween.delay = delay;
  tween.ease = ease;
  return tween;
}

void Tween::Cancel(GameObject& object) {
  for (ScaleTween* t : object.GetComponents<ScaleTween>())
    if (!t->finished()) {
      t->SetEnabled(false);
      object.engine().Destroy(*t);
    }
}

}  // namespace engine
