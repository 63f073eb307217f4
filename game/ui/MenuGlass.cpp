/*
 * Turns trigger hits into one running count, from which both the gauge and the face follow. Start
 * draws the gauge from the stored count, and each water drop then raises the count and redraws it.
 */
#include "game/ui/MenuGlass.h"

#include "engine/core/Engine.h"
#include "engine/core/Saturating.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Vocabulary.h"

namespace game {

namespace {
constexpr int32_t kFull = 30;  // drops that fill the gauge; the next one overflows
}

void MenuGlass::Reflect(engine::TypeBuilder<MenuGlass>& t) {
  t.Field("Happy", &MenuGlass::Happy)
      .Field("Surprise", &MenuGlass::Surprise)
      .Field("WaterLevel", &MenuGlass::WaterLevel)
      .Field("trigCont", &MenuGlass::dropCount);
}

// The gauge shows the count from the start: empty until the first drop.
void MenuGlass::Start() {
  if (WaterLevel)
    WaterLevel->SetFillAmount(static_cast<float>(dropCount) / static_cast<float>(kFull));
}

void MenuGlass::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag(Tags::WaterDrop)) return;
  auto* face = GetComponent<engine::SpriteRenderer>();
  // Tested before the increment, so zero means this is the first drop.
  if (dropCount == 0 && face) face->sprite = Surprise;
  engine::SaturatingIncrement(dropCount);
  // The cast keeps the division fractional: 15 drops give 15 / 30 = 0.5, where integers would give
  // 0.
  if (WaterLevel)
    WaterLevel->SetFillAmount(static_cast<float>(dropCount) / static_cast<float>(kFull));
  // Equality, not "at least", makes this happen once, at 31; later drops leave the face and child
  // alone.
  if (dropCount == kFull + 1) {
    if (face) face->sprite = Happy;
    const auto& children = gameObject().children();
    if (!children.empty()) children.front()->SetActive(true);
  }
}

}  // namespace game
