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
  // Only a whole tree survives a scene load: the watcher stands on its own.
  if (gameObject().parent()) transform().SetParent(nullptr, true);
  engine().DontDestroyOnLoad(gameObject());
}

void ResetWatcher::Update() {
  if (duplicate_) return;
  if (DeveloperKeys::ResetPressed(engine())) engine().store().DeleteAll();
}

}  // namespace game
