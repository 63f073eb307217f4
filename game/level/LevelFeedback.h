#pragma once
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/water/WaterDrop.h"

namespace game {

// What the HUD tells a player whose try went wrong; it watches the level controller and changes
// no rule. A "Try again" card while the lost water's reload is pending; once the level can no
// longer be won (taps closed, no drop on screen moving for three seconds, or none left but
// vapour) the restart button pulses and a hint shows; an empty gauge flashes "Out of ink"; a
// result short of three stars says what they cost; after the last level of the build order the
// result gives way to a closing panel.
class LevelFeedback : public engine::Component {
 public:
  engine::Handle<GameManager> Level;
  engine::Handle<engine::GameObject> TryAgain;  // the card before a lost-water reload
  engine::Handle<engine::GameObject> StuckHint;
  engine::Handle<engine::GameObject> RestartButton;  // pulses while the level is stuck
  engine::Handle<engine::Text> InkOut;               // "Out of ink", flashed on an empty gauge
  engine::Handle<engine::GameObject> NextButton;     // the result panel's next button
  engine::Handle<engine::GameObject> Closing;        // shown instead after the last level
  engine::Handle<engine::GameObject> StarTip;        // on a result short of three stars

  // Seconds no drop may move before a level with its taps closed counts as stuck.
  static constexpr float kStillTime = 3.0f;
  static constexpr float kInkOutFlash = 1.5f;

  static void Reflect(engine::TypeBuilder<LevelFeedback>& t);

  void Start() override;
  void Update() override;

  bool stuck() const { return stuck_; }
  bool inkOutShowing() const;
  bool closingShown() const { return closingShown_; }

 private:
  bool WaterStillRunning();
  void CheckStuck();
  void StartStillTime(float now);
  void FlashInkOut();
  void ShowClosing();

  // Where each drop on the screen stood when the still time began: a pile at rest jitters, so
  // a drop must have got somewhere, not only have been fast at some step.
  std::vector<std::pair<engine::Handle<WaterDrop>, glm::vec2>> stillFrom_;
  float stillSince_ = -1.0f;
  bool stuck_ = false;
  float inkOutUntil_ = -1.0f;
  bool inkWasOut_ = false;
  bool closingShown_ = false;
  glm::vec3 restartScale_{1.0f};
};

}  // namespace game
