#include "game/startup/PromotionPick.h"

#include "engine/core/Engine.h"

namespace game {

int PickPromotion(engine::Engine& engine, size_t linked) {
  const int n = static_cast<int>(linked);
  if (n <= 0) return -1;
  return engine.RandomRange(0, n);
}

std::shared_ptr<engine::Sprite> PromotionPicture(engine::Engine& engine,
                                                 const std::shared_ptr<engine::Sprite>& picture) {
  if (picture) return picture;
  return engine.resources().Get<engine::Sprite>(kPromotionPlaceholder);
}

}  // namespace game
