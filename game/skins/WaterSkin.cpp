/*
 * Tints the sprite and the trail once, in Awake, from one stored index; either part is skipped
 * when its renderer is missing or its colour list is empty.
 */
#include "game/skins/WaterSkin.h"

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/store/Store.h"
#include "game/core/Vocabulary.h"

namespace game {

void WaterSkin::Reflect(engine::TypeBuilder<WaterSkin>& t) {
  t.Field("Drop", &WaterSkin::Drop).Field("Trail", &WaterSkin::Trail);
}

void WaterSkin::Awake() {
  const int stored = engine().store().GetInt(Keys::Water);
  // The index is checked against each list's own size: 4 picks entry 4 of five colours but entry 0
  // of three. front() relies on the callers' test for an empty list.
  const auto pick = [stored](const std::vector<engine::Color>& colors) {
    return stored >= 0 && static_cast<size_t>(stored) < colors.size()
               ? colors[static_cast<size_t>(stored)]
               : colors.front();
  };
  if (auto* sprite = GetComponent<engine::SpriteRenderer>(); sprite && !Drop.empty())
    sprite->color = pick(Drop);
  if (auto* trail = GetComponent<engine::TrailRenderer>(); trail && !Trail.empty()) {
    const engine::Color c = pick(Trail);
    trail->startColor = c;
    trail->endColor = engine::Color{c.r, c.g, c.b, 0.0f};
  }
}

}  // namespace game
