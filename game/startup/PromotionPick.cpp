/*
 * Draws a random index that is valid in both the picture list and the link list, and supplies a
 * placeholder for a missing picture.
 */
#include "game/startup/PromotionPick.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace game {

int PickPromotion(engine::Engine& engine, size_t pictures, size_t links) {
  const int n = static_cast<int>(std::min(pictures, links));
  if (n <= 0) return -1;
  // With 5 pictures and 3 links, n is 3 and the draw gives 0, 1 or 2.
  return engine.RandomRange(0, n);
}

std::shared_ptr<engine::Sprite> PromotionPicture(engine::Engine& engine,
                                                 const std::shared_ptr<engine::Sprite>& picture) {
  if (picture) return picture;
  return engine.resources().Get<engine::Sprite>(kPromotionPlaceholder);
}

}  // namespace game
