/*
 * Links dogs, target areas and the level's outcome. A touch on the head or a report from a target
 * area raises the shared success count, shows the effect and has the game manager check the dogs.
 * InkOut works the other way: the manager calls it, and it reaches the heads of the whole scene.
 */
#include "game/dogs/WaitingDog.h"

#include "engine/core/Engine.h"
#include "engine/core/Saturating.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/core/Vocabulary.h"
#include "game/dogs/StarCollectSound.h"

namespace game {

void WaitingDog::Reflect(engine::TypeBuilder<WaitingDog>& t) {
  t.Field("GM", &WaitingDog::gameManager)
      .Field("DogHeadAnimation", &WaitingDog::animator)
      .Field("DogTouchParticleEffect", &WaitingDog::successEffect)
      .Field("onlyonce", &WaitingDog::waiting)
      .Field("PositionofLinesRectangle", &WaitingDog::targetAreaPosition)
      .Method("DogsSad", &WaitingDog::TurnSad)
      .Method("levelSuccess", &WaitingDog::AreaSuccess);
}

void WaitingDog::Awake() {
  gameManager = engine().FindObjectOfType<GameManager>();
  // Every head of the scene offers the same reaction; the first one wires it.
  if (gameManager && !gameManager->onInkOut) gameManager->onInkOut = &WaitingDog::InkOut;
}

void WaitingDog::Celebrate(const glm::vec3& at) {
  if (!successEffect.empty())
    engine().Instantiate(successEffect, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // Set at each success, even when the level needs more of them.
  if (animator) animator->SetBool(AnimParams::LevelComplete, true);
}

void WaitingDog::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!gameManager || other.gameObject().tag() != tag() || waiting != 1) return;
  engine::SaturatingIncrement(gameManager->outcome().dogSuccesses);
  Celebrate(transform().position());
  if (StarCollectSound* sound = StarCollectSound::Instance(engine())) sound->StarSound();
  gameManager->CheckDogs();
  // From here on, further segments touching this head are ignored, and TurnSad leaves it alone.
  waiting = 0;
}

// Relies on targetAreaPosition, which the area fills in when a line enters, before its delayed
// call arrives here.
void WaitingDog::AreaSuccess() {
  engine::Log::debug("CALLED");
  if (!gameManager) return;
  engine::SaturatingIncrement(gameManager->outcome().dogSuccesses);
  Celebrate(targetAreaPosition);
  gameManager->CheckDogs();
}

void WaitingDog::TurnSad() {
  if (waiting == 1 && animator) animator->SetBool(AnimParams::Loss, true);
}

void WaitingDog::InkOut(GameManager& gm) {
  const auto needed = gm.DogsNeeded();
  // With 2 needed and 1 counted, the heads still waiting turn sad; with 2 counted, or no needed
  // number known, nothing changes.
  if (!needed || gm.outcome().dogSuccesses == *needed) return;
  for (WaitingDog* head : gm.engine().FindObjectsOfType<WaitingDog>()) head->TurnSad();
}

}  // namespace game
