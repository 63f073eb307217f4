/*
 * Lets the player keep a shared level through the editor session, with the button's label as the
 * only place the result is shown.
 */
#include "game/editor/SharedLevelSave.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/editor/EditorSession.h"

namespace game {

void SharedLevelSave::Reflect(engine::TypeBuilder<SharedLevelSave>& t) {
  t.Field("Label", &SharedLevelSave::Label).Method("Save", &SharedLevelSave::Save);
}

// The label keeps its text from the scene unless a session exists and already has a shared id.
void SharedLevelSave::Start() {
  const auto* session = engine().FindObjectOfType<EditorSession>();
  if (Label && session && !session->sharedId().empty()) Label->text = "In My levels";
}

void SharedLevelSave::Save() {
  std::string message;
  EditorSession::Of(engine()).SaveShared(message);
  if (Label) Label->text = message;
}

}  // namespace game
