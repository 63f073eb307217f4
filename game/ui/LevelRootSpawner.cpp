/*
 * Checks once, at start, whether the scene already has its root, and copies in the template if
 * not.
 */
#include "game/ui/LevelRootSpawner.h"

#include "engine/core/Engine.h"

namespace game {

void LevelRootSpawner::Reflect(engine::TypeBuilder<LevelRootSpawner>& t) {
  t.Field("Lev", &LevelRootSpawner::levelTemplate);
}

void LevelRootSpawner::Start() {
  if (engine().Find(engine().activeSceneName())) return;
  if (levelTemplate.empty()) return;
  // glm's quaternion takes w first, so this is the identity: no rotation.
  engine().Instantiate(levelTemplate, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace game
