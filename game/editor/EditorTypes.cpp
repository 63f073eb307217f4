/*
 * Registers the editor's component types, each under a string equal to its class name; a class
 * renamed here needs its string looked at as well.
 */
#include "engine/core/TypeRegistry.h"
#include "game/editor/EditorSession.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/MyLevelRow.h"
#include "game/editor/MyLevelsPage.h"
#include "game/editor/SharedLevelSave.h"

namespace game {

void RegisterEditorTypes(engine::TypeRegistry& types) {
  types.Register<LevelEditor>("LevelEditor");
  types.Register<EditorSession>("EditorSession");
  types.Register<MyLevelsPage>("MyLevelsPage");
  types.Register<MyLevelRow>("MyLevelRow");
  types.Register<SharedLevelSave>("SharedLevelSave");
}

}  // namespace game
