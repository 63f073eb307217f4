#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace game {

// A small promotion icon: shows a random icon entry each time it becomes active and opens its
// link when pressed; hides itself while the icon pictures are not all in.
class ShowInGameIcon : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<ShowInGameIcon>& t);

  void Awake() override;
  void OnEnable() override;
  void OnButtonClick();
  const std::string& link() const { return link_; }

 private:
  std::shared_ptr<engine::Sprite> sprite_;
  std::string link_;
  engine::Handle<engine::Image> image_;
};

}  // namespace game
