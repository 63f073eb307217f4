/*
 * Replaces the base sine with an unbounded tangent: about 14 at angle 1.5.
 */
#include "game/objects/TangentMover.h"

#include <cmath>

namespace game {

float TangentMover::Wave(int /*axis*/, float angle) const { return std::tan(angle); }

}  // namespace game
