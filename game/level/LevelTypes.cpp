/*
 * Gives the type registry the level components under string names, so renaming a class in code
 * need not change its registered name.
 */
#include "engine/core/TypeRegistry.h"
#include "game/level/GameManager.h"
#include "game/level/LevelFeedback.h"
#include "game/level/MechanicCard.h"
#include "game/level/MotionPaths.h"

namespace game {

void RegisterLevelTypes(engine::TypeRegistry& types) {
  types.Register<GameManager>("GameManager");
  types.Register<LevelFeedback>("LevelFeedback");
  types.Register<MechanicCard>("MechanicCard");
  types.Register<MotionPaths>("MotionPaths");
}

}  // namespace game
