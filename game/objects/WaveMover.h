#pragma once
#include "engine/core/TypeRegistry.h"
#include "game/objects/AxisWave.h"

namespace game {

// Moves its object around its start position; the sine and the tangent movers share this
// scene data, `circular` included (only the sine reads it).
class WaveMover : public AxisWave {
 public:
  WaveMover() : AxisWave(Target::Position) {}

  bool circular = false;

  template <class T>
  static void Reflect(engine::TypeBuilder<T>& t) {
    ReflectWave(t, "Distance", engine::kLength, "MovementFrequency");
    t.Field("circular", static_cast<bool T::*>(&WaveMover::circular));
  }

 protected:
  float Wave(int axis, float angle) const override = 0;
};

}  // namespace game
