#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace game {

// The main menu's glass face. It counts the water drops that fall into its trigger area:
// surprised at the first, the gauge full at the 30th, happy (and its child 0 shown) at the 31st.
class MenuGlass : public engine::Component {
 public:
  std::shared_ptr<engine::Sprite> Happy;
  std::shared_ptr<engine::Sprite> Surprise;
  engine::Handle<engine::Image> WaterLevel;
  int32_t dropCount = 0;

  static void Reflect(engine::TypeBuilder<MenuGlass>& t);

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
