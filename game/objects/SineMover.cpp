#include "game/objects/SineMover.h"

#include <cmath>

namespace game {

void SineMover::Reflect(engine::TypeBuilder<SineMover>& t) { t.Base<WaveMover>(); }

float SineMover::Wave(int axis, float angle) const {
  return (axis == 1 && circular) ? std::cos(angle) : std::sin(angle);
}

}  // namespace game
