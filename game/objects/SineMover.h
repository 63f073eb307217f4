#pragma once
#include "engine/core/TypeRegistry.h"
#include "game/objects/WaveMover.h"

namespace game {

// Swings its object on a sine per axis. With `circular` the y axis uses cos, so equal x/y
// parameters run a circle.
class SineMover : public WaveMover {
 public:
  static void Reflect(engine::TypeBuilder<SineMover>& t);

 protected:
  float Wave(int axis, float angle) const override;
};

}  // namespace game
