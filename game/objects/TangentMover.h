#pragma once
#include "engine/core/TypeRegistry.h"
#include "game/objects/WaveMover.h"

namespace game {

// Runs its object along a tangent per axis: it shoots off towards each asymptote and comes
// back from the other side every pi / frequency seconds. `circular` is kept for the scene data
// but changes nothing.
class TangentMover : public WaveMover {
 public:
  static void Reflect(engine::TypeBuilder<TangentMover>& t);

 protected:
  float Wave(int axis, float angle) const override;
};

}  // namespace game
