#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "game/level/GameManager.h"

namespace game {

// The trigger inside a glass. Catches every liquid drop that falls in (retagged, slowed),
// reports the first 30 to the level controller, and restarts the level when the glass stops
// receiving water for 5 s before it overflows, unless the level is already won.
class GlassFill : public engine::Component {
 public:
  static constexpr int32_t kCounted = 30;
  static constexpr float kCheckDelay = 5.0f;

  int32_t dropCount = 0;
  engine::Handle<GameManager> gm;
  int32_t Star = 0;  // kept for the level data; nothing reads it

  static void Reflect(engine::TypeBuilder<GlassFill>& t);

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void Check();
};

}  // namespace game
