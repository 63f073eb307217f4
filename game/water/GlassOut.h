#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// A glass-out zone: caught water that enters it falls more slowly. Nothing is counted.
class GlassOut : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<GlassOut>& t);

  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
