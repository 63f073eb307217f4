/*
 * Turns a matching collider resting in this trigger into a level success. Awake saves the object's
 * tag and Start hides it; an enter by that tag sets a flag and schedules ChangeTag, and an exit
 * clears the flag. ChangeTag acts only if the flag is still set.
 */
#include "game/dogs/LinesRectagle.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/core/Vocabulary.h"
#include "game/dogs/NewDogHead.h"
#include "game/dogs/StarCollectSound.h"

namespace game {

namespace {
constexpr float kRestTime = 1.0f;  // a line must stay this long to count
}

void LinesRectagle::Reflect(engine::TypeBuilder<LinesRectagle>& t) {
  t.Field("thispos", &LinesRectagle::thispos)
      .Field("ThisTagName", &LinesRectagle::ThisTagName)
      .Field("i", &LinesRectagle::i)
      .Field("isheadtargetpos", &LinesRectagle::isheadtargetpos)
      .Method(Calls::ChangeTag, &LinesRectagle::ChangeTag);
}

void LinesRectagle::Awake() { ThisTagName = tag(); }

// Awake must have saved the tag by now, or ThisTagName would hold Untagged.
void LinesRectagle::Start() { gameObject().SetTag(Tags::Untagged); }

void LinesRectagle::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().tag() != ThisTagName) return;
  isheadtargetpos = true;
  // Each entering segment waits on its own: several may count.
  Invoke(Calls::ChangeTag, kRestTime);
  if (NewDogHead* head = engine().FindObjectOfType<NewDogHead>())
    head->PositionofLinesRectangle = transform().position();
  engine::Log::info("TEST");
}

void LinesRectagle::OnTriggerExit2D(engine::Collider2D& other) {
  if (other.gameObject().tag() == ThisTagName) isheadtargetpos = false;
}

void LinesRectagle::ChangeTag() {
  // The delayed call is not cancelled on exit, so it checks the flag here.
  if (!isheadtargetpos) return;
  engine::Log::info("ENTYER");
  gameObject().SetTag(ThisTagName);
  if (StarCollectSound* sound = StarCollectSound::Instance(engine())) sound->StarSound();
  if (NewDogHead* head = engine().FindObjectOfType<NewDogHead>()) head->levelSuccess();
  // Repeated calls report success again, but this stays 1.
  i = 1;
}

}  // namespace game
