/*
 * Moves its object around its starting local position, computed afresh from the scene clock each
 * frame. Start must run first, as Update adds the wave to the position it saved.
 */
#include "game/objects/TrignometricMovement.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace game {

void TrignometricMovement::Reflect(engine::TypeBuilder<TrignometricMovement>& t) {
  t.Field("Distance", &TrignometricMovement::Distance, engine::kLength)
      .Field("MovementFrequency", &TrignometricMovement::MovementFrequency, engine::kFrequency)
      .Field("circular", &TrignometricMovement::circular);
}

void TrignometricMovement::Start() { startPosition = transform().localPosition(); }

void TrignometricMovement::Update() {
  const float t = engine().time().timeSinceLevelLoad;
  for (int c = 0; c < 3; ++c) {
    const float angle = t * MovementFrequency[c];
    // At time 0 a circular mover is already a full Distance up on y.
    const float wave = (c == 1 && circular) ? std::cos(angle) : std::sin(angle);
    Moveposition[c] = startPosition[c] + wave * Distance[c];
  }
  transform().SetLocalPosition(Moveposition);
}

}  // namespace game
