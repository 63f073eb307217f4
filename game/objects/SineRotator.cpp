#include "game/objects/SineRotator.h"

namespace game {
namespace {
// Same tolerance as the vector comparison the levels were tuned with.
bool IsZero(const glm::vec3& v) { return glm::dot(v, v) < 9.99999944e-11f; }
}  // namespace

void SineRotator::Reflect(engine::TypeBuilder<SineRotator>& t) {
  ReflectWave(t, "AngleLimit", engine::kAngle, "RotationFrequency");
}

bool SineRotator::Writes() const { return !IsZero(amplitude) && !IsZero(frequency); }

}  // namespace game
