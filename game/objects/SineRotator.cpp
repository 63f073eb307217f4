#include "game/objects/SineRotator.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace game {
namespace {
// Same tolerance as the vector comparison the levels were tuned with.
bool IsZero(const glm::vec3& v) { return glm::dot(v, v) < 9.99999944e-11f; }
}  // namespace

void SineRotator::Reflect(engine::TypeBuilder<SineRotator>& t) {
  t.Field("AngleLimit", &SineRotator::angleLimit)
      .Field("RotationFrequency", &SineRotator::frequency);
}

void SineRotator::Start() { startAngles = transform().localEulerAngles(); }

void SineRotator::Update() {
  if (IsZero(angleLimit) || IsZero(frequency)) return;
  const float t = engine().time().timeSinceLevelLoad;
  for (int c = 0; c < 3; ++c)
    angles[c] = startAngles[c] + std::sin(t * frequency[c]) * angleLimit[c];
  transform().SetLocalEulerAngles(angles);
}

}  // namespace game
