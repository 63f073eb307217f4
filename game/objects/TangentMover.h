#pragma once
#include "game/objects/WaveMover.h"

namespace game {

// Runs its object along a tangent per axis: it shoots off towards each asymptote and comes
// back from the other side every pi / frequency seconds.
class TangentMover : public WaveMover {
 protected:
  float Wave(int axis, float angle) const override;
};

}  // namespace game
