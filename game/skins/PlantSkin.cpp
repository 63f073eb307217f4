/*
 * Turns a stored index into a picture once, at Start, and leaves the renderer alone when there is
 * no picture list.
 */
#include "game/skins/PlantSkin.h"

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Store.h"
#include "game/core/Vocabulary.h"

namespace game {

void PlantSkin::Reflect(engine::TypeBuilder<PlantSkin>& t) { t.Field("Plant", &PlantSkin::Plant); }

void PlantSkin::Start() {
  auto* renderer = GetComponent<engine::SpriteRenderer>();
  if (!renderer || Plant.empty()) return;
  const int index = engine().store().GetInt(Keys::Plant);
  // With three pictures 2 picks the last, while 3 or -1 falls back to picture 0.
  const bool known = index >= 0 && static_cast<size_t>(index) < Plant.size();
  renderer->sprite = Plant[known ? static_cast<size_t>(index) : 0];
}

}  // namespace game
