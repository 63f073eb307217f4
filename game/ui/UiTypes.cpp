#include "engine/core/TypeRegistry.h"
#include "game/ui/ButtonManager.h"
#include "game/ui/HintScript.h"
#include "game/ui/LevelSet.h"
#include "game/ui/LevelTextSet.h"
#include "game/ui/TempScript.h"

namespace game {

void RegisterUiTypes(engine::TypeRegistry& types) {
  types.Register<ButtonManager>("ButtonManager");
  types.Register<TempScript>("TempScript");
  types.Register<LevelSet>("LevelSet");
  types.Register<HintScript>("HintScript");
  types.Register<LevelTextSet>("LevelTextSet");
}

}  // namespace game
