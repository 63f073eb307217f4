#include "engine/core/TypeRegistry.h"
#include "game/level/GameManager.h"

namespace game {

void RegisterLevelTypes(engine::TypeRegistry& types) { types.Register<GameManager>("GameManager"); }

}  // namespace game
