#include "engine/core/TypeRegistry.h"
#include "game/editor/EditorSession.h"
#include "game/editor/LevelEditor.h"

namespace game {

void RegisterEditorTypes(engine::TypeRegistry& types) {
  types.Register<LevelEditor>("LevelEditor");
  types.Register<EditorSession>("EditorSession");
}

}  // namespace game
