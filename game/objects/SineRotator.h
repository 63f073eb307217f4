#pragma once
#include "engine/core/TypeRegistry.h"
#include "game/objects/AxisWave.h"

namespace game {

// Rocks its object about its start Euler angles (amplitude in degrees). Frames in which either
// vector is zero write nothing, so a rotator without parameters leaves the object alone.
class SineRotator : public AxisWave {
 public:
  SineRotator() : AxisWave(Target::Angles) {}
  static void Reflect(engine::TypeBuilder<SineRotator>& t);

 protected:
  bool Writes() const override;
};

}  // namespace game
