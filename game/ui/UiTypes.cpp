#include "engine/core/TypeRegistry.h"
#include "game/ui/BackKey.h"
#include "game/ui/BiscuitPour.h"
#include "game/ui/ButtonManager.h"
#include "game/ui/HintScript.h"
#include "game/ui/LevelCounter.h"
#include "game/ui/LevelPages.h"
#include "game/ui/LevelRootSpawner.h"
#include "game/ui/LevelSet.h"
#include "game/ui/LevelTextSet.h"
#include "game/ui/LockedLevels.h"
#include "game/ui/MainMenu.h"

namespace game {

void RegisterUiTypes(engine::TypeRegistry& types) {
  types.Register<ButtonManager>("ButtonManager");
  types.Register<LevelRootSpawner>("TempScript");
  types.Register<LevelSet>("LevelSet");
  types.Register<HintScript>("HintScript");
  types.Register<LevelTextSet>("LevelTextSet");
  types.Register<LevelCounter>("LevelCounter");
  types.Register<LockedLevels>("LockedLevels");
  types.Register<LevelPages>("LevelPages");
  types.Register<MainMenu>("MainMenu");
  types.Register<BiscuitPour>("BuskitSpanwerMenu");
  types.Register<BackKey>("BackKey");
}

}  // namespace game
