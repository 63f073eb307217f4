#pragma once
#include "engine/core/TypeRegistry.h"
#include "game/objects/DrawZone.h"

namespace game {

// The green draw zone: strokes started on one are green and untagged. Freezing is the black
// zone's business: a press here leaves it as it is.
class MovingZone : public DrawZone {
 public:
  MovingZone();

  static void Reflect(engine::TypeBuilder<MovingZone>& t);
};

}  // namespace game
