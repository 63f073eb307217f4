#include "game/dogs/TargetArea.h"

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

void TargetArea::Reflect(engine::TypeBuilder<TargetArea>& t) {
  t.Field("thispos", &TargetArea::areaObject)
      .Field("ThisTagName", &TargetArea::areaTag)
      .Field("i", &TargetArea::counted)
      .Field("isheadtargetpos", &TargetArea::lineInside)
      .Method(Calls::ChangeTag, &TargetArea::ChangeTag);
}

void TargetArea::Awake() { areaTag = tag(); }

void TargetArea::Start() { gameObject().SetTag(Tags::Untagged); }

void TargetArea::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().tag() != areaTag) return;
  lineInside = true;
  // Each entering segment waits on its own: several may count.
  Invoke(Calls::ChangeTag, kRestTime);
  if (NewDogHead* head = engine().FindObjectOfType<NewDogHead>())
    head->targetAreaPosition = transform().position();
  engine::Log::info("TEST");
}

void TargetArea::OnTriggerExit2D(engine::Collider2D& other) {
  if (other.gameObject().tag() == areaTag) lineInside = false;
}

void TargetArea::ChangeTag() {
  if (!lineInside) return;
  engine::Log::info("ENTYER");
  gameObject().SetTag(areaTag);
  if (StarCollectSound* sound = StarCollectSound::Instance(engine())) sound->StarSound();
  if (NewDogHead* head = engine().FindObjectOfType<NewDogHead>()) head->AreaSuccess();
  counted = 1;
}

}  // namespace game
