/*
 * Registers the level controller and the HUD feedback component, each under its own class name.
 */
#include "engine/core/TypeRegistry.h"
#include "game/level/GameManager.h"
#include "game/level/LevelFeedback.h"

namespace game {

void RegisterLevelTypes(engine::TypeRegistry& types) {
  types.Register<GameManager>("GameManager");
  types.Register<LevelFeedback>("LevelFeedback");
}

}  // namespace game
