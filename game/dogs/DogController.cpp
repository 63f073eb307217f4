/*
 * Passes a call from scene data on to the animator of the same object.
 */
#include "game/dogs/DogController.h"

#include "game/core/Vocabulary.h"

namespace game {

void DogController::Reflect(engine::TypeBuilder<DogController>& t) {
  t.Field("thisanim", &DogController::animator).Method("EatFood", &DogController::EatFood);
}

// Replaces whatever animator the scene data had set.
void DogController::Awake() { animator = GetComponent<engine::Animator>(); }

void DogController::EatFood() {
  if (animator) animator->SetTrigger(AnimParams::EatFood);
}

}  // namespace game
