/*
 * Compares running counts with limits scaled by the number of glasses or taps, or with the dog
 * data, and turns a limit just reached into delayed calls on the controller. A win celebrates
 * after 2.5 seconds and shows its result after 4; a loss reloads after 2. A pending reload blocks
 * a win, and completed blocks a loss. An early exit may store the result before the panel does, so
 * a flag limits storing to once per try.
 */
#include "game/level/LevelOutcome.h"

#include <limits>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Saturating.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/store/Store.h"
#include "game/core/Vocabulary.h"
#include "game/level/DogsDataAsset.h"
#include "game/level/LevelExit.h"
#include "game/level/Stars.h"

namespace game {
namespace {

constexpr float kResultDelay = 4.0f;
constexpr float kCelebrationDelay = 2.5f;
constexpr float kReloadDelay = 2.0f;

}  // namespace

LevelOutcome::LevelOutcome(engine::Component& controller) : controller_(controller) {}

engine::Engine& LevelOutcome::engine() const { return controller_.engine(); }

void LevelOutcome::Win() {
  // A try already lost (its reload pending) is not won by water that arrives afterwards:
  // leaving the level in those two seconds would store stars for it.
  if (controller_.IsInvoking(Calls::Reload)) return;
  // From here WinPending is true, so leaving before the panel opens still stores the win.
  completed = true;
  controller_.Invoke(Calls::ShowResult, kResultDelay);
  controller_.Invoke(Calls::Celebrate, kCelebrationDelay);
}

void LevelOutcome::WaterCaught(size_t glasses) {
  engine::SaturatingIncrement(caughtWater);
  // One total serves all glasses: with two, drop 60 wins. Equality makes drop 61 schedule nothing
  // more, and with no glasses the target 0 is never met, as the count is already 1.
  if (caughtWater == kWaterPerGlass * static_cast<int32_t>(glasses)) Win();
}

void LevelOutcome::WaterLost(size_t taps) {
  engine::SaturatingIncrement(lostWater);
  // With one tap, drop 30 schedules the reload and drop 31 does not schedule it again.
  if (lostWater == kLostWaterPerTap * static_cast<int32_t>(taps) && !completed)
    controller_.Invoke(Calls::Reload, kReloadDelay);
}

bool LevelOutcome::ReloadingForLostWater(size_t taps) const {
  // Drops go on leaving during the delay, so this needs >= where WaterLost tests equality. Without
  // the taps test, a level with no taps would pass as 0 >= 0.
  return taps > 0 && lostWater >= kLostWaterPerTap * static_cast<int32_t>(taps) && !completed;
}

std::optional<int32_t> LevelOutcome::DogsNeeded(const DogsDataAsset* data) {
  const std::string& scene = engine().activeSceneName();
  const auto level = LevelNumber(scene);
  std::string why;
  if (!level)
    why = "is not a level number";
  else if (!data)
    why = "has a level controller without DogsData";
  else if (const auto needed = data->CountFor(*level))
    return needed;
  else
    why = "has no entry in CountOfDagsInLevel of \"" + data->AssetName() + "\"";
  if (!dogsWarned_)
    engine::Log::warning("scene \"" + scene + "\" " + why + ": dog successes never win it");
  dogsWarned_ = true;
  return std::nullopt;
}

void LevelOutcome::CheckDogs(const DogsDataAsset* data) {
  const auto needed = DogsNeeded(data);
  if (needed && dogSuccesses == *needed) Win();
}

void LevelOutcome::Celebrate() {
  engine::Camera* camera = engine::Camera::main(engine());
  if (!camera) return;
  if (auto* sound = camera->GetComponent<engine::AudioSource>()) sound->Play();
  for (const auto& child : camera->gameObject().children())
    if (auto* effect = child->GetComponent<engine::ParticleSystem>()) effect->Play();
}

void LevelOutcome::StoreResult(float ink) {
  if (resultStored_) return;
  // Set before the level check, so a scene without a level number is also handled, and logged,
  // only once.
  resultStored_ = true;
  // Below a quarter the stars stay what they were.
  if (const int32_t earned = StarsForInk(ink); earned > 0) stars = earned;

  const std::string& scene = engine().activeSceneName();
  const auto level = LevelNumber(scene);
  if (!level) {
    engine::Log::info("scene \"" + scene + "\" is not a level: its result is not stored");
    return;
  }
  engine::Store& store = engine().store();
  // Guards the + 1 against overflow. The next level opens even when no stars were earned.
  if (*level < std::numeric_limits<int>::max()) store.SetInt(Keys::LevelOpen(*level + 1), 1);
  // A replay that goes worse never takes away the best result.
  if (stars > store.GetInt(Keys::Stars(*level))) store.SetInt(Keys::Stars(*level), stars);
}

void LevelOutcome::ShowResult(float ink, engine::GameObject* panel) {
  StoreResult(ink);
  if (!panel) return;
  panel->SetActive(true);
  // Child 0 is not a star icon: two stars switch on children 1 and 2, and a shorter panel ends the
  // loop early.
  const auto& icons = panel->children();
  for (int i = 1; i <= stars && i < static_cast<int>(icons.size()); ++i)
    icons[static_cast<size_t>(i)]->SetActive(true);
}

void LevelOutcome::Reload() { LevelExit(engine()).To(engine().activeSceneName()); }

}  // namespace game
