/*
 * Binds the type strings found in scene files to the developer components, so a scene can create
 * them by name.
 */
#include "engine/core/TypeRegistry.h"
#include "game/devtools/DemoClickLog.h"
#include "game/devtools/ResetWatcher.h"
#include "game/devtools/ScreenshotKey.h"
#include "game/devtools/TextureScroll.h"
#include "game/devtools/TriggerLog.h"

namespace game {

void RegisterDevtoolsTypes(engine::TypeRegistry& types) {
  types.Register<DemoClickLog>("DemoClickLog");
  types.Register<TriggerLog>("TriggerLog");
  types.Register<TextureScroll>("TextureScroll");
  // The string differs from the class name because scenes already use it.
  types.Register<ScreenshotKey>("takeScreenShot");
  types.Register<ResetWatcher>("ResetWatcher");
}

}  // namespace game
