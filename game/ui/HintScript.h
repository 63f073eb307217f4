#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/LineRenderer.h"

namespace game {

// On a hint object: draws its line through the world positions of its children, in sibling
// order, every frame, so moving or adding a marker shows at once.
class HintScript : public engine::Component {
 public:
  engine::Handle<engine::LineRenderer> line;

  static void Reflect(engine::TypeBuilder<HintScript>& t);

  void Update() override;
};

}  // namespace game
