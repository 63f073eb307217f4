#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// Escape, or a phone's back button: back one screen. An open promotion page closes first,
// then an open panel of `Panels` (listed topmost first); otherwise `Scene` is loaded
// (level -> grid -> menu), and with no `Scene` the game ends. It works in a paused scene.
// A level won but not yet scored is scored before it is left, so no win is ever lost.
class BackKey : public engine::Component {
 public:
  std::string Scene;
  std::vector<engine::Handle<engine::GameObject>> Panels;

  static void Reflect(engine::TypeBuilder<BackKey>& t);

  bool RunsWhilePaused() const override { return true; }
  void Update() override;
  void Back();
};

}  // namespace game
