#include "game/dogs/NewDogHead.h"

#include "engine/core/Engine.h"
#include "engine/core/Saturating.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/core/Vocabulary.h"
#include "game/dogs/StarCollectSound.h"

namespace game {

void NewDogHead::Reflect(engine::TypeBuilder<NewDogHead>& t) {
  t.Field("GM", &NewDogHead::GM)
      .Field("DogHeadAnimation", &NewDogHead::DogHeadAnimation)
      .Field("DogTouchParticleEffect", &NewDogHead::DogTouchParticleEffect)
      .Field("onlyonce", &NewDogHead::onlyonce)
      .Field("PositionofLinesRectangle", &NewDogHead::PositionofLinesRectangle)
      .Method("DogsSad", &NewDogHead::DogsSad)
      .Method("levelSuccess", &NewDogHead::levelSuccess);
}

void NewDogHead::Awake() {
  GM = engine().FindObjectOfType<GameManager>();
  // Every head of the scene offers the same reaction; the first one wires it.
  if (GM && !GM->onInkOut) GM->onInkOut = &NewDogHead::InkOut;
}

void NewDogHead::Celebrate(const glm::vec3& at) {
  if (!DogTouchParticleEffect.empty())
    engine().Instantiate(DogTouchParticleEffect, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (DogHeadAnimation) DogHeadAnimation->SetBool(AnimParams::Levelcomplete, true);
}

void NewDogHead::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!GM || other.gameObject().tag() != tag() || onlyonce != 1) return;
  engine::SaturatingIncrement(GM->outcome().dogSuccesses);
  Celebrate(transform().position());
  if (StarCollectSound* sound = StarCollectSound::Instance(engine())) sound->StarSound();
  GM->CheckDogs();
  onlyonce = 0;
}

void NewDogHead::levelSuccess() {
  engine::Log::info("CALLED");
  if (!GM) return;
  engine::SaturatingIncrement(GM->outcome().dogSuccesses);
  Celebrate(PositionofLinesRectangle);
  GM->CheckDogs();
}

void NewDogHead::DogsSad() {
  if (onlyonce == 1 && DogHeadAnimation) DogHeadAnimation->SetBool(AnimParams::Loss, true);
}

void NewDogHead::InkOut(GameManager& gm) {
  const auto needed = gm.DogsNeeded();
  if (!needed || gm.outcome().dogSuccesses == *needed) return;
  for (NewDogHead* head : gm.engine().FindObjectsOfType<NewDogHead>()) head->DogsSad();
}

}  // namespace game
