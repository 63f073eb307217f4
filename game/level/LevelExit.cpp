/*
 * Each way out stores a pending win before asking the engine to load or quit, while the level's
 * controller can still be found; without a controller that step does nothing.
 */
#include "game/level/LevelExit.h"

#include "engine/core/Engine.h"
#include "game/level/GameManager.h"

namespace game {

void LevelExit::CompletePendingWin() {
  if (GameManager* gm = engine_.FindObjectOfType<GameManager>()) gm->CompletePendingWin();
}

bool LevelExit::To(const std::string& scene) {
  CompletePendingWin();
  return engine_.LoadScene(scene);
}

bool LevelExit::To(int buildIndex) {
  CompletePendingWin();
  return engine_.LoadScene(buildIndex);
}

void LevelExit::Quit() {
  CompletePendingWin();
  engine_.Quit();
}

}  // namespace game
