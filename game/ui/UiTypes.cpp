/*
 * Binds the UI component classes to the names by which scene data refers to them.
 */
#include "engine/core/TypeRegistry.h"
#include "game/ui/BackKey.h"
#include "game/ui/BuskitSpanwerMenu.h"
#include "game/ui/ButtonManager.h"
#include "game/ui/HintScript.h"
#include "game/ui/LevelCounter.h"
#include "game/ui/LevelPages.h"
#include "game/ui/LevelSet.h"
#include "game/ui/LevelTextSet.h"
#include "game/ui/LockedLevels.h"
#include "game/ui/MainMenu.h"
#include "game/ui/TempScript.h"

namespace game {

// Has to run before a scene using these types is loaded, because an unknown component type makes
// the load fail.
void RegisterUiTypes(engine::TypeRegistry& types) {
  // The string must match the "type" value in scenes and templates, so renaming one means changing
  // that data too.
  types.Register<ButtonManager>("ButtonManager");
  types.Register<TempScript>("TempScript");
  types.Register<LevelSet>("LevelSet");
  types.Register<HintScript>("HintScript");
  types.Register<LevelTextSet>("LevelTextSet");
  types.Register<LevelCounter>("LevelCounter");
  types.Register<LockedLevels>("LockedLevels");
  types.Register<LevelPages>("LevelPages");
  types.Register<MainMenu>("MainMenu");
  types.Register<BuskitSpanwerMenu>("BuskitSpanwerMenu");
  types.Register<BackKey>("BackKey");
}

}  // namespace game
