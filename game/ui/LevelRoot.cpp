/*
 * Sorts a level's hierarchy once, at start, by one of two routes chosen from the active scene's
 * name.
 */
#include "game/ui/LevelRoot.h"

#include <array>

#include "engine/core/Engine.h"
#include "game/core/Vocabulary.h"

namespace game {

void LevelRoot::Reflect(engine::TypeBuilder<LevelRoot>&) {}

void LevelRoot::Start() {
  engine::Engine& e = engine();
  if (e.activeSceneName() == Scenes::FirstLevel) {
    engine::GameObject* container = e.FindWithTag(Tags::EditorOnly);
    if (!container) return;
    transform().SetParent(&container->transform(), true);
    // Destroys the component only: the object it sat on lives on under the container.
    e.Destroy(*this);
    return;
  }
  // LevelRootSpawner looks for an object with exactly this name to tell whether a root exists.
  gameObject().SetName(e.activeSceneName());
  const std::array<const std::string*, 7> gathered = {
      &Tags::OBS,      &Tags::Hint,  &Tags::Interactive, &Tags::GlassParent,
      &Tags::Obstacle, &Tags::Vapor, &Tags::Hot};
  for (const std::string* tag : gathered)
    for (engine::GameObject* o : e.FindGameObjectsWithTag(*tag))
      o->transform().SetParent(&transform(), true);
}

}  // namespace game
