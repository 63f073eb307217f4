/*
 * Sets the object's sprite once, at level start, from the list entry at the stored index.
 */
#include "game/skins/PlantManagerScript.h"

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Store.h"
#include "game/core/Vocabulary.h"

namespace game {

void PlantManagerScript::Reflect(engine::TypeBuilder<PlantManagerScript>& t) {
  t.Field("Plant", &PlantManagerScript::Plant);
}

void PlantManagerScript::Start() {
  auto* renderer = GetComponent<engine::SpriteRenderer>();
  if (!renderer || Plant.empty()) return;
  const int index = engine().store().GetInt(Keys::Plant);
  // With 3 sprites, index 2 is used as it is, while 3 or -1 falls back to sprite 0.
  const bool known = index >= 0 && static_cast<size_t>(index) < Plant.size();
  renderer->sprite = Plant[known ? static_cast<size_t>(index) : 0];
}

}  // namespace game
