/*
 * Registers the scale wave's scene names; the wave itself is AxisWave's sine.
 */
#include "game/objects/SineScaler.h"

namespace game {

void SineScaler::Reflect(engine::TypeBuilder<SineScaler>& t) {
  ReflectWave(t, "ScaleLimit", engine::kScale, "ScaleFrequency");
}

}  // namespace game
