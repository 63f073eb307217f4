/*
 * Registers the level's own dog count as a count field for scene data.
 */
#include "game/level/LevelDogs.h"

#include "game/core/Vocabulary.h"

namespace game {

void LevelDogs::Reflect(engine::TypeBuilder<LevelDogs>& t) {
  t.Field(SceneTypes::LevelDogsCount, &LevelDogs::successesToWin, engine::kCount);
}

}  // namespace game
