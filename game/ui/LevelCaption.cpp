/*
 * Sets the caption once, at Start; an object without a Text is left alone.
 */
#include "game/ui/LevelCaption.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace game {

void LevelCaption::Reflect(engine::TypeBuilder<LevelCaption>&) {}

void LevelCaption::Start() {
  if (auto* text = GetComponent<engine::Text>())
    text->text = "Level  " + engine().activeSceneName();
}

}  // namespace game
