#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// A freezing obstacle: whatever body starts touching it stops there for good.
class FreezingObstacle : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<FreezingObstacle>& t);
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace game
