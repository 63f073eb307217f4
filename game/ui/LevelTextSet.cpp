/*
 * Builds the caption once, at start; an object without a text component is left alone.
 */
#include "game/ui/LevelTextSet.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace game {

void LevelTextSet::Reflect(engine::TypeBuilder<LevelTextSet>&) {}

void LevelTextSet::Start() {
  if (auto* text = GetComponent<engine::Text>())
    text->text = "Level  " + engine().activeSceneName();
}

}  // namespace game
