#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Text;
}

namespace game {

// A settings button that switches the sound effects (or, with `music`, the music) on and off,
// stored at once; its label reads "On" or "Off".
class SettingSwitch : public engine::Component {
 public:
  bool music = false;
  engine::Handle<engine::Text> label;

  static void Reflect(engine::TypeBuilder<SettingSwitch>& t);
  void OnEnable() override;
  void Toggle();

 private:
  void Show();
};

}  // namespace game
