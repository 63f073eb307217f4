#pragma once
#include "game/objects/WaveMover.h"

namespace game {

// Swings its object on a sine per axis. With `circular` the y axis uses cos, so equal x/y
// parameters run a circle.
class SineMover : public WaveMover {
 protected:
  float Wave(int axis, float angle) const override;
};

}  // namespace game
