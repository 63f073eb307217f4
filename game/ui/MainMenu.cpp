/*
 * Turns trigger contacts into the state of a gauge and a face. One counter, trigCont, drives both:
 * each drop raises it, the gauge shows it as a share of kFull, and two exact counts change the
 * picture.
 */
#include "game/ui/MainMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/Saturating.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Vocabulary.h"

namespace game {

namespace {
constexpr int32_t kFull = 30;  // drops that fill the gauge; the next one overflows
}

void MainMenu::Reflect(engine::TypeBuilder<MainMenu>& t) {
  t.Field("Happy", &MainMenu::Happy)
      .Field("Surprise", &MainMenu::Surprise)
      .Field("WaterLevel", &MainMenu::WaterLevel)
      .Field("trigCont", &MainMenu::trigCont);
}

// The gauge shows the count from the start: empty until the first drop.
void MainMenu::Start() {
  if (WaterLevel)
    WaterLevel->SetFillAmount(static_cast<float>(trigCont) / static_cast<float>(kFull));
}

void MainMenu::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag(Tags::DynamicParticle)) return;
  auto* face = GetComponent<engine::SpriteRenderer>();
  // Tested before the increment, so zero means that this is the first drop.
  if (trigCont == 0 && face) face->sprite = Surprise;
  engine::SaturatingIncrement(trigCont);
  if (WaterLevel)
    WaterLevel->SetFillAmount(static_cast<float>(trigCont) / static_cast<float>(kFull));
  // Equality makes this a single step at drop 31, while later drops only go on feeding the gauge.
  if (trigCont == kFull + 1) {
    if (face) face->sprite = Happy;
    const auto& children = gameObject().children();
    if (!children.empty()) children.front()->SetActive(true);
  }
}

}  // namespace game
