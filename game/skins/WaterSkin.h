#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// On the water drop: tints the drop and its trail with the water colour chosen in the shop
// (the stored "Water" index), in the levels and in the menu alike. An index without a colour
// (a damaged store) keeps colour 0.
class WaterSkin : public engine::Component {
 public:
  std::vector<engine::Color> Drop;   // drop tint by water skin index
  std::vector<engine::Color> Trail;  // trail colour by index; it fades to clear

  static void Reflect(engine::TypeBuilder<WaterSkin>& t);

  void Awake() override;
};

}  // namespace game
