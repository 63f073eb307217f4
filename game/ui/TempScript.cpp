/*
 * Looks up the level root by the scene's name among active objects; an empty Lev creates nothing.
 */
#include "game/ui/TempScript.h"

#include "engine/core/Engine.h"

namespace game {

void TempScript::Reflect(engine::TypeBuilder<TempScript>& t) { t.Field("Lev", &TempScript::Lev); }

void TempScript::Start() {
  if (engine().Find(engine().activeSceneName())) return;
  if (Lev.empty()) return;
  engine().Instantiate(Lev, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace game
