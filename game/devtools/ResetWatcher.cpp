#include "game/devtools/ResetWatcher.h"

#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "game/devtools/DeveloperKeys.h"

namespace game {

void ResetWatcher::Reflect(engine::TypeBuilder<ResetWatcher>&) {}

void ResetWatcher::Awake() {
  // The one that came first is the one that stays (searches see surviving objects too).
  for (ResetWatcher* other : engine().FindObjectsOfType<ResetWatcher>()) {
    if (other != this && !other->duplicate_ && !other->gameObject().IsDestroyRequested()) {
      duplicate_ = true;
      engine().Destroy(gameObject());
      return;
    }
  }
}

// Only a whole tree survives a scene load, so the watcher first stands on its own. Done here,
// not while the scene wakes: moving an object then would upset the waking of its siblings.
void ResetWatcher::Start() {
  if (duplicate_) return;
  if (gameObject().parent()) transform().SetParent(nullptr, true);
  engine().DontDestroyOnLoad(gameObject());
}

void ResetWatcher::Update() {
  if (duplicate_) return;
  if (DeveloperKeys::ResetPressed(engine())) engine().store().DeleteAll();
}

}  // namespace game
