/*
 * Supplies the offset AxisWave scales; a circular mover starts at y offset 1.
 */
#include "game/objects/SineMover.h"

#include <cmath>

namespace game {

float SineMover::Wave(int axis, float angle) const {
  return (axis == 1 && circular) ? std::cos(angle) : std::sin(angle);
}

}  // namespace game
