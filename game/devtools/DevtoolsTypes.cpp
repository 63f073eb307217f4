#include "engine/core/TypeRegistry.h"
#include "game/devtools/DemoClickLog.h"
#include "game/devtools/TextureScroll.h"
#include "game/devtools/TriggerLog.h"

namespace game {

void RegisterDevtoolsTypes(engine::TypeRegistry& types) {
  types.Register<DemoClickLog>("DemoClickLog");
  types.Register<TriggerLog>("TriggerLog");
  types.Register<TextureScroll>("TextureScroll");
}

}  // namespace game
