#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/drawing/StrokeBuilder.h"
#include "game/drawing/StrokeStyle.h"
#include "game/level/DogsDataAsset.h"
#include "game/level/LevelOutcome.h"

namespace game {

// The level controller: sets the level up, hands the finger to its StrokeBuilder, releases the
// level at the first finished line and hands the reports of glasses, lost water and dogs to its
// LevelOutcome. It carries the stroke state, so scene data and dumps see it by the scene files'
// names.
class GameManager : public engine::Component, public StrokeState {
 public:
  std::vector<engine::Handle<engine::GameObject>> hints;
  engine::Handle<engine::GameObject> resultPanel;
  std::vector<engine::Handle<engine::GameObject>> obstacles;  // static until the release
  std::vector<engine::Handle<engine::GameObject>> taps;
  std::vector<engine::Handle<engine::GameObject>> glasses;  // static until the release
  int32_t releases = 0;  // 1 once the first finished line has released the level
  std::shared_ptr<DogsDataAsset> dogsData;
  // Bodies turned dynamic at every finger-up that ends a stroke.
  std::vector<engine::Handle<engine::Rigidbody2D>> bodiesFreedByStrokes;

  // What a dog level does when the ink runs dry (sad dogs). Runs at every drain that leaves
  // 0 %; empty in water levels.
  std::function<void(GameManager&)> onInkOut;

  GameManager();

  static void Reflect(engine::TypeBuilder<GameManager>& t);

  void Start() override;
  void Update() override;
  // A scene torn down with a win pending (the game closed in the panel's delay) keeps the win.
  void OnDestroy() override;

  LevelOutcome& outcome() { return outcome_; }
  const LevelOutcome& outcome() const { return outcome_; }

  // A draw zone's choice at a press: the strokes from this press on take its tag and colour.
  void SetStrokeStyle(const StrokeStyle& chosen) { style = chosen; }

  // Reports from glasses, escaping water and dog successes.
  void WaterCaught();
  void WaterLost();
  void CheckDogs();
  // The successes that win this dog level (see LevelOutcome::DogsNeeded).
  std::optional<int32_t> DogsNeeded();
  // Stores a win that still waits for its panel (see LevelExit, the one way out of a level).
  void CompletePendingWin();
  // Delayed calls after a win or a loss.
  void Celebrate();
  void ShowResult();
  void Reload();
  // For scene data (buttons, animation events); no code calls them.
  void StopAllPhysics();
  void OpenIconLink();

 private:
  void ReleaseLevel();

  float Ink() const;

  StrokeBuilder strokes_;
  LevelOutcome outcome_;
  float lastInk_ = 0.0f;  // the gauge as last seen, for a teardown that took the gauge first
};

}  // namespace game
