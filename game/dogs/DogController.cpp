/*
 * Awake replaces any loaded thisanim with the animator found through GetComponent; when there is
 * none, EatFood does nothing.
 */
#include "game/dogs/DogController.h"

#include "game/core/Vocabulary.h"

namespace game {

void DogController::Reflect(engine::TypeBuilder<DogController>& t) {
  t.Field("thisanim", &DogController::thisanim).Method("EatFood", &DogController::EatFood);
}

void DogController::Awake() { thisanim = GetComponent<engine::Animator>(); }

void DogController::EatFood() {
  if (thisanim) thisanim->SetTrigger(AnimParams::EatFood);
}

}  // namespace game
