/*
 * Puts the UI components into the type registry, each under a string name of its own.
 */
#include "engine/core/TypeRegistry.h"
#include "game/ui/BackKey.h"
#include "game/ui/BiscuitPour.h"
#include "game/ui/ButtonManager.h"
#include "game/ui/HintLine.h"
#include "game/ui/LevelButton.h"
#include "game/ui/LevelCaption.h"
#include "game/ui/LevelCounter.h"
#include "game/ui/LevelPages.h"
#include "game/ui/LevelRoot.h"
#include "game/ui/LevelRootSpawner.h"
#include "game/ui/MenuGlass.h"
#include "game/ui/VersionLabel.h"

namespace game {

// The string is independent of the C++ class name, and several differ: LevelRootSpawner is
// registered as "TempScript" and MenuGlass as "MainMenu". Renaming a class therefore need not
// touch its string, and the odd spellings are part of the registered names.
void RegisterUiTypes(engine::TypeRegistry& types) {
  types.Register<ButtonManager>("ButtonManager");
  types.Register<LevelRootSpawner>("TempScript");
  types.Register<LevelRoot>("LevelSet");
  types.Register<HintLine>("HintScript");
  types.Register<LevelCaption>("LevelTextSet");
  types.Register<LevelCounter>("LevelCounter");
  types.Register<LevelButton>("LockedLevels");
  types.Register<LevelPages>("LevelPages");
  types.Register<MenuGlass>("MainMenu");
  types.Register<BiscuitPour>("BuskitSpanwerMenu");
  types.Register<BackKey>("BackKey");
  types.Register<VersionLabel>("VersionLabel");
}

}  // namespace game
