#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"

namespace game {

// The plant chosen in the shop, standing as a decoration in the level: picks its picture by
// the stored "Plant" index when the level starts. It has no collider, so it touches nothing.
class PlantSkin : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> Plant;  // by plant skin index

  static void Reflect(engine::TypeBuilder<PlantSkin>& t);

  void Start() override;
};

}  // namespace game
