/*
 * Moves an object along a tangent curve about the local position read in Start, each axis on its
 * own. Update computes each frame afresh from the level clock.
 */
#include "game/objects/TrignometricTanMovement.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace game {

void TrignometricTanMovement::Reflect(engine::TypeBuilder<TrignometricTanMovement>& t) {
  t.Field("Distance", &TrignometricTanMovement::Distance, engine::kLength)
      .Field("MovementFrequency", &TrignometricTanMovement::MovementFrequency, engine::kFrequency)
      .Field("circular", &TrignometricTanMovement::circular);
}

void TrignometricTanMovement::Start() { startPosition = transform().localPosition(); }

void TrignometricTanMovement::Update() {
  const float t = engine().time().timeSinceLevelLoad;
  // When t * frequency reaches pi / 4 the tangent is 1, so that axis stands one Distance from its
  // start.
  for (int c = 0; c < 3; ++c)
    Moveposition[c] = startPosition[c] + std::tan(t * MovementFrequency[c]) * Distance[c];
  transform().SetLocalPosition(Moveposition);
}

}  // namespace game
