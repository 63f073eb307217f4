/*
 * Counts drops entering the glass and uses a delayed call to notice when they stop. Each counted
 * drop cancels the pending Check and schedules a new one, so Check runs only after a full pause of
 * kCheckDelay. The timer does not exist until the first drop arrives.
 */
#include "game/water/GlassFill.h"

#include "engine/core/Engine.h"
#include "engine/core/Saturating.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/Vocabulary.h"
#include "game/level/LevelExit.h"

namespace game {

void GlassFill::Reflect(engine::TypeBuilder<GlassFill>& t) {
  t.Field("trigCont", &GlassFill::dropCount)
      .Field("gm", &GlassFill::gm)
      .Field("Star", &GlassFill::Star)
      .Method(Calls::Check, &GlassFill::Check);
}

void GlassFill::Start() { gm = engine().FindObjectOfType<GameManager>(); }

void GlassFill::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& drop = other.gameObject();
  if (!drop.CompareTag(Tags::WaterDrop)) return;
  // The new tag fails the test above, so a drop that enters again is not counted twice.
  drop.SetTag(Tags::InGlassWater);
  if (auto* body = drop.GetComponent<engine::Rigidbody2D>()) {
    body->SetDrag(2.0f);
    body->SetGravityScale(0.8f);
    // A drop falling at 8 units per second goes on at 2.
    body->SetVelocity(body->velocity() / 4.0f);
  }
  // Saturating, so a long pour cannot wrap the count back into the counted range.
  engine::SaturatingIncrement(dropCount);
  if (dropCount <= kCounted) {
    if (gm) gm->WaterCaught();
    CancelInvoke(Calls::Check);
    // The 30th drop starts the timer too; only a 31st stops it for good.
    Invoke(Calls::Check, kCheckDelay);
  } else if (dropCount == kCounted + 1) {
    CancelInvoke(Calls::Check);  // overflowing: this glass never restarts the level
  }
}

void GlassFill::Check() {
  // A won level stays on its result; only a stalled glass before the win restarts it.
  if (gm && gm->outcome().completed) return;
  LevelExit(engine()).To(engine().activeSceneBuildIndex());
}

}  // namespace game
