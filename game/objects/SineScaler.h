#pragma once
#include "engine/core/TypeRegistry.h"
#include "game/objects/AxisWave.h"

namespace game {

// Pulses its object around its start scale.
class SineScaler : public AxisWave {
 public:
  SineScaler() : AxisWave(Target::Scale) {}
  static void Reflect(engine::TypeBuilder<SineScaler>& t);
};

}  // namespace game
