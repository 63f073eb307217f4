#include "game/objects/TangentMover.h"

#include <cmath>

namespace game {

void TangentMover::Reflect(engine::TypeBuilder<TangentMover>& t) { t.Base<WaveMover>(); }

float TangentMover::Wave(int /*axis*/, float angle) const { return std::tan(angle); }

}  // namespace game
