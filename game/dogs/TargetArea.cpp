/*
 * Watches an area for a line that comes to rest in it. The area's tag is remembered at Awake and
 * swapped for "Untagged" at Start; entering bodies are compared with the remembered one. A match
 * schedules a delayed check, which reports to the scene's dog if the inside flag still holds.
 */
#include "game/dogs/TargetArea.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/core/Vocabulary.h"
#include "game/dogs/StarCollectSound.h"
#include "game/dogs/WaitingDog.h"

namespace game {

namespace {
constexpr float kRestTime = 1.0f;  // a line must stay this long to count
}

void TargetArea::Reflect(engine::TypeBuilder<TargetArea>& t) {
  t.Field("thispos", &TargetArea::areaObject)
      .Field("ThisTagName", &TargetArea::areaTag)
      .Field("i", &TargetArea::counted)
      .Field("isheadtargetpos", &TargetArea::lineInside)
      .Method(Calls::CountSuccess, &TargetArea::CountSuccess);
}

// Must run before Start, which overwrites the tag.
void TargetArea::Awake() { areaTag = tag(); }

void TargetArea::Start() { gameObject().SetTag(Tags::Untagged); }

void TargetArea::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().tag() != areaTag) return;
  lineInside = true;
  // Each entering segment waits on its own: several may count.
  Invoke(Calls::CountSuccess, kRestTime);
  // Stored at entry because AreaSuccess later places its effect there.
  if (WaitingDog* head = engine().FindObjectOfType<WaitingDog>())
    head->targetAreaPosition = transform().position();
  engine::Log::debug("TEST");
}

void TargetArea::OnTriggerExit2D(engine::Collider2D& other) {
  if (other.gameObject().tag() == areaTag) lineInside = false;
}

void TargetArea::CountSuccess() {
  // The line left during the wait, so the delayed call ends without counting.
  if (!lineInside) return;
  engine::Log::debug("ENTYER");
  gameObject().SetTag(areaTag);
  // Played here, as AreaSuccess makes no sound.
  if (StarCollectSound* sound = StarCollectSound::Instance(engine())) sound->StarSound();
  if (WaitingDog* head = engine().FindObjectOfType<WaitingDog>()) head->AreaSuccess();
  counted = 1;
}

}  // namespace game
