#include "game/level/LevelFeedback.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/water/WaterDrop.h"
#include "game/water/WaterTap.h"

namespace game {
namespace {

// A drop moves on when it gets farther than this (world units) from where it stood and is still
// going faster than the speed (units a second). A pile at rest jitters past the speed for a step;
// a packed pile being pushed apart creeps past the distance, slowly.
constexpr float kMovingDistance = 0.3f;
constexpr float kMovingSpeed = 0.15f;
constexpr float kPulsePerSecond = 1.6f;
constexpr float kPulseSize = 0.14f;

}  // namespace

void LevelFeedback::Reflect(engine::TypeBuilder<LevelFeedback>& t) {
  t.Field("Level", &LevelFeedback::Level)
      .Field("TryAgain", &LevelFeedback::TryAgain)
      .Field("StuckHint", &LevelFeedback::StuckHint)
      .Field("RestartButton", &LevelFeedback::RestartButton)
      .Field("InkOut", &LevelFeedback::InkOut)
      .Field("NextButton", &LevelFeedback::NextButton)
      .Field("Closing", &LevelFeedback::Closing)
      .Field("StarTip", &LevelFeedback::StarTip);
}

void LevelFeedback::Start() {
  for (auto* shown : {TryAgain.get(), StuckHint.get(), Closing.get(), StarTip.get()})
    if (shown) shown->SetActive(false);
  if (InkOut) InkOut->gameObject().SetActive(false);
  if (RestartButton) restartScale_ = RestartButton->transform().localScale();
}

void LevelFeedback::Update() {
  GameManager* gm = Level.get();
  if (!gm) return;

  const bool reloading = gm->outcome().ReloadingForLostWater(gm->taps.size());
  if (TryAgain && reloading != TryAgain->activeSelf()) TryAgain->SetActive(reloading);

  if (!reloading) CheckStuck();
  if (StuckHint && stuck_ != StuckHint->activeSelf()) StuckHint->SetActive(stuck_);
  if (RestartButton) {
    const float now = engine().time().time;
    const float pulse =
        stuck_ ? 1.0f + kPulseSize * std::sin(now * kPulsePerSecond * 6.2831853f) : 1.0f;
    RestartButton->transform().SetLocalScale(restartScale_ * pulse);
  }

  const bool inkOut = gm->inkGauge && gm->inkGauge->value() <= 0.0f;
  // Flashed when the gauge runs dry and again whenever the finger tries to draw on it.
  if (inkOut && (!inkWasOut_ || engine().input().GetMouseButtonDown())) FlashInkOut();
  inkWasOut_ = inkOut;
  if (InkOut) {
    const bool show = inkOutShowing();
    if (show != InkOut->gameObject().activeSelf()) InkOut->gameObject().SetActive(show);
    if (show) {
      // Blinks three times over the flash, fully seen at its start.
      const float left = inkOutUntil_ - engine().time().time;
      const float phase = std::cos(left / kInkOutFlash * 3.0f * 6.2831853f);
      InkOut->color.a = 0.55f + 0.45f * phase;
    }
  }

  const bool result = gm->resultPanel && gm->resultPanel->activeInHierarchy();
  if (StarTip && result && (gm->outcome().stars < 3) != StarTip->activeSelf())
    StarTip->SetActive(gm->outcome().stars < 3);
  if (!closingShown_ && result) {
    const int here = engine().activeSceneBuildIndex();
    if (here >= 0 && here + 1 >= static_cast<int>(engine().buildList().size())) ShowClosing();
  }
}

bool LevelFeedback::WaterStillRunning() {
  for (const auto& tap : Level->taps)
    if (tap)
      if (auto* generator = tap->GetComponent<WaterTap>(); generator && generator->enabled())
        return true;
  return false;
}

void LevelFeedback::CheckStuck() {
  GameManager& gm = *Level;
  // Not before the water runs, never once won, and only in levels that pour.
  if (stuck_ || gm.outcome().completed || gm.releases == 0 || gm.taps.empty()) return;
  const float now = engine().time().time;
  if (WaterStillRunning()) {
    stillSince_ = -1.0f;
    return;
  }
  if (stillSince_ < 0.0f) StartStillTime(now);
  if (stillFrom_.empty()) {
    stuck_ = true;  // every drop boiled away or left the screen
    return;
  }
  bool moved = false;
  bool anyLeft = false;
  for (const auto& [drop, from] : stillFrom_) {
    if (!drop || drop->gas) continue;
    const auto* sprite = drop->GetComponent<engine::SpriteRenderer>();
    if (!sprite || !sprite->IsVisible()) continue;  // gone from the screen: counted as lost
    anyLeft = true;
    if (glm::distance(glm::vec2(drop->transform().position()), from) <= kMovingDistance) continue;
    if (const auto* body = drop->GetComponent<engine::Rigidbody2D>())
      if (glm::length(body->velocity()) > kMovingSpeed) moved = true;
  }
  if (!anyLeft) {
    stuck_ = true;
    return;
  }
  if (moved)
    StartStillTime(now);
  else if (now - stillSince_ >= kStillTime)
    stuck_ = true;
}

void LevelFeedback::StartStillTime(float now) {
  stillSince_ = now;
  stillFrom_.clear();
  for (WaterDrop* drop : engine().FindObjectsOfType<WaterDrop>()) {
    if (drop->gas) continue;
    const auto* sprite = drop->GetComponent<engine::SpriteRenderer>();
    if (!sprite || !sprite->IsVisible()) continue;
    stillFrom_.emplace_back(*drop, glm::vec2(drop->transform().position()));
  }
}

bool LevelFeedback::inkOutShowing() const { return inkOutUntil_ > engine().time().time; }

void LevelFeedback::FlashInkOut() { inkOutUntil_ = engine().time().time + kInkOutFlash; }

void LevelFeedback::ShowClosing() {
  closingShown_ = true;
  if (NextButton) NextButton->SetActive(false);
  if (Closing) Closing->SetActive(true);
}

}  // namespace game
