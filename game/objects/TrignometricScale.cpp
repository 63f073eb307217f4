/*
 * Pulses an object's local scale about the one read in Start, with a separate sine per axis.
 * Update computes each frame afresh from the level clock, so the scale does not drift.
 */
#include "game/objects/TrignometricScale.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace game {

void TrignometricScale::Reflect(engine::TypeBuilder<TrignometricScale>& t) {
  t.Field("ScaleLimit", &TrignometricScale::ScaleLimit, engine::kScale)
      .Field("ScaleFrequency", &TrignometricScale::ScaleFrequency, engine::kFrequency);
}

void TrignometricScale::Start() { StartRotation = transform().localScale(); }

void TrignometricScale::Update() {
  const float t = engine().time().timeSinceLevelLoad;
  // An axis with zero limit or frequency keeps its start scale.
  for (int c = 0; c < 3; ++c)
    FinalScale[c] = StartRotation[c] + std::sin(t * ScaleFrequency[c]) * ScaleLimit[c];
  transform().SetLocalScale(FinalScale);
}

}  // namespace game
