#pragma once
#include <cstddef>
#include <memory>

#include "engine/render/Sprite.h"

namespace engine {
class Engine;
}

namespace game {

// Name of the picture an entry shows while its own could not be downloaded.
inline constexpr const char* kPromotionPlaceholder = "promo_placeholder";

// A uniformly drawn promotion entry among the first `linked` (every one of them, the last
// included); -1 when there is none.
int PickPromotion(engine::Engine& engine, size_t linked);
// The entry's picture, or the placeholder picture when it has none.
std::shared_ptr<engine::Sprite> PromotionPicture(engine::Engine& engine,
                                                 const std::shared_ptr<engine::Sprite>& picture);

}  // namespace game
