/*
 * Eases the object's local scale towards `to`, one step per Update, on the game clock counted from
 * Awake.
 */
#include "engine/tween/ScaleTween.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

void ScaleTween::Reflect(TypeBuilder<ScaleTween>& t) {
  t.Field("to", &ScaleTween::to, kScale)
      .Field("duration", &ScaleTween::duration, kTime)
      .Field("delay", &ScaleTween::delay, kTime)
      .Field("ease", &ScaleTween::ease);
}

void ScaleTween::Awake() { startTime_ = engine().time().time; }

void ScaleTween::Update() {
  if (finished_) return;
  const float elapsed = engine().time().time - startTime_ - delay;
  if (elapsed < 0.0f) return;
  if (!begun_) {
    begun_ = true;
    from_ = transform().localScale();
  }
  // Started at 2.0 with delay 0.5 and duration 0.2, time 2.6 gives t = 0.5; a zero duration jumps
  // straight to the end.
  const float t = duration > 0.0f ? std::min(1.0f, elapsed / duration) : 1.0f;
  if (t < 1.0f) {
    transform().SetLocalScale(from_ + (to - from_) * Evaluate(ease, t));
    return;
  }
  transform().SetLocalScale(to);
  finished_ = true;
  engine().Destroy(*this);
  if (onComplete) {
    // Moved to a local so the handler stays alive while it runs, even if it sets onComplete anew.
    auto done = std::move(onComplete);
    done();
  }
}

}  // namespace engine
