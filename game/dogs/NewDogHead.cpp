/*
 * Counts a dog's successes and drives its happy and sad animations. A success comes either from a
 * body touching the head's trigger or from a call to AreaSuccess; both raise the count on the game
 * manager, celebrate, and then ask it to check the level. The game manager calls back through
 * onInkOut when the ink is gone.
 */
#include "game/dogs/NewDogHead.h"

#include "engine/core/Engine.h"
#include "engine/core/Saturating.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/core/Vocabulary.h"
#include "game/dogs/StarCollectSound.h"

namespace game {

void NewDogHead::Reflect(engine::TypeBuilder<NewDogHead>& t) {
  t.Field("GM", &NewDogHead::gameManager)
      .Field("DogHeadAnimation", &NewDogHead::animator)
      .Field("DogTouchParticleEffect", &NewDogHead::successEffect)
      .Field("onlyonce", &NewDogHead::waiting)
      .Field("PositionofLinesRectangle", &NewDogHead::targetAreaPosition)
      .Method("DogsSad", &NewDogHead::TurnSad)
      .Method("levelSuccess", &NewDogHead::AreaSuccess);
}

void NewDogHead::Awake() {
  // Without a game manager, neither kind of success does anything.
  gameManager = engine().FindObjectOfType<GameManager>();
  // Every head of the scene offers the same reaction; the first one wires it.
  if (gameManager && !gameManager->onInkOut) gameManager->onInkOut = &NewDogHead::InkOut;
}

void NewDogHead::Celebrate(const glm::vec3& at) {
  if (!successEffect.empty())
    engine().Instantiate(successEffect, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (animator) animator->SetBool(AnimParams::Levelcomplete, true);
}

void NewDogHead::OnTriggerEnter2D(engine::Collider2D& other) {
  // The body must carry the head's own tag, and only a head still waiting reacts.
  if (!gameManager || other.gameObject().tag() != tag() || waiting != 1) return;
  engine::SaturatingIncrement(gameManager->DogsCount);
  Celebrate(transform().position());
  if (StarCollectSound* sound = StarCollectSound::Instance(engine())) sound->StarSound();
  // The check comes after the increment, so it sees this success.
  gameManager->CheckingLevelComplete();
  waiting = 0;
}

// Leaves `waiting` alone, so successes reported here are not limited to one.
void NewDogHead::AreaSuccess() {
  engine::Log::info("CALLED");
  if (!gameManager) return;
  engine::SaturatingIncrement(gameManager->DogsCount);
  Celebrate(targetAreaPosition);
  gameManager->CheckingLevelComplete();
}

void NewDogHead::TurnSad() {
  if (waiting == 1 && animator) animator->SetBool(AnimParams::Loss, true);
}

void NewDogHead::InkOut(GameManager& gm) {
  const auto needed = gm.DogsNeeded();
  if (!needed || gm.DogsCount == *needed) return;
  for (NewDogHead* head : gm.engine().FindObjectsOfType<NewDogHead>()) head->TurnSad();
}

}  // namespace game
