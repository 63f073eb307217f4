/*
 * Swings an object's local Euler angles about the ones read in Start, each axis on its own sine.
 * Update works from the level clock and those start angles, not from its last result, so no error
 * builds up; Start has to run first.
 */
#include "game/objects/TrignometricRotation.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace game {
namespace {
// Same tolerance as the vector comparison the levels were tuned with.
bool IsZero(const glm::vec3& v) { return glm::dot(v, v) < 9.99999944e-11f; }
}  // namespace

void TrignometricRotation::Reflect(engine::TypeBuilder<TrignometricRotation>& t) {
  t.Field("AngleLimit", &TrignometricRotation::AngleLimit, engine::kAngle)
      .Field("RotationFrequency", &TrignometricRotation::RotationFrequency, engine::kFrequency);
}

void TrignometricRotation::Start() { StartRotation = transform().localEulerAngles(); }

void TrignometricRotation::Update() {
  // With either vector all but zero there is no swing, so the transform is not written.
  if (IsZero(AngleLimit) || IsZero(RotationFrequency)) return;
  const float t = engine().time().timeSinceLevelLoad;
  for (int c = 0; c < 3; ++c)
    FinalRotation[c] = StartRotation[c] + std::sin(t * RotationFrequency[c]) * AngleLimit[c];
  transform().SetLocalEulerAngles(FinalRotation);
}

}  // namespace game
