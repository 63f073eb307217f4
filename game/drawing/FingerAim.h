#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// Keeps the segment that a break-off made current pointing at the finger, so the rays cast
// from it look where the player is heading.
class FingerAim : public engine::Component {
 public:
  engine::Handle<engine::GameObject> TargetPlayer;  // not used
  bool g = false;                                   // not used

  static void Reflect(engine::TypeBuilder<FingerAim>& t);

  void Update() override;
};

}  // namespace game
