#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The start-up splash's progress bar: fills with the time the start-up waits before the next
// scene, so the wait reads as loading; the caption's dots keep moving meanwhile.
class SplashProgress : public engine::Component {
 public:
  engine::Handle<engine::Image> fill;  // a Filled image
  engine::Handle<engine::Text> caption;
  std::string captionText = "Loading";

  static void Reflect(engine::TypeBuilder<SplashProgress>& t);
  void Update() override;
};

}  // namespace game
