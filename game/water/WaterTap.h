#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// A water tap. Switched on by the level's release, it pours one water particle per physics
// step from its spout for TapClosingTime seconds per glass of the level, then closes for good.
// A tap turned exactly on its side (90 or 270 degrees) pushes each new drop sideways.
class WaterTap : public engine::Component {
 public:
  float WaterSpawnTimeInterval = 0.01f;
  float TapClosingTime = 2.5f;
  // The most negative float, so the very first step pours whatever the clock says.
  float lastSpawnTime = -std::numeric_limits<float>::max();
  glm::vec3 particleForce{0.0f};
  engine::Handle<engine::GameObject> particlesParent;
  int32_t count = 0;                         // kept for the level data; nothing reads it
  engine::Handle<engine::GameObject> spout;  // the spout

  static void Reflect(engine::TypeBuilder<WaterTap>& t);

  void Start() override;
  void FixedUpdate() override;

 private:
  void TapClose();
};

}  // namespace game
