/*
 * Both key checks ask On first, so with developer tools off they return false without looking at
 * the keyboard input.
 */
#include "game/devtools/DeveloperKeys.h"

#include "engine/core/Engine.h"

namespace game::DeveloperKeys {

bool On(const engine::Engine& engine) { return engine.config().developerTools; }

bool ScreenshotPressed(const engine::Engine& engine) {
  return On(engine) && engine.input().GetKeyDown(engine::Key::G);
}

bool ResetPressed(const engine::Engine& engine) {
  return On(engine) && engine.input().GetKeyDown(engine::Key::Delete);
}

}  // namespace game::DeveloperKeys
