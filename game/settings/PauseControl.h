#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// A screen's pause: while its panel shows, the scene stands still and the sound is suspended
// (Engine::SetPaused). The pause button opens it, and so does the window going away (hidden,
// minimised, the focus lost); Resume, a tap on the dim round it, or the back key closing the
// panel resume the scene.
class PauseControl : public engine::Component {
 public:
  engine::Handle<engine::GameObject> panel;

  static void Reflect(engine::TypeBuilder<PauseControl>& t);

  bool RunsWhilePaused() const override { return true; }
  void Update() override;
  void OnDisable() override;
  void Pause();
  void Resume();
};

}  // namespace game
