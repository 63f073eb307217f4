/*
 * Offsets an object from the local position read in Start by one wave per axis. Wave gets the axis
 * index as well as the angle, so a subclass can shape the axes differently.
 */
#include "game/objects/WaveMover.h"

#include "engine/core/Engine.h"

namespace game {

void WaveMover::Reflect(engine::TypeBuilder<WaveMover>& t) {
  t.Field("Distance", &WaveMover::distance)
      .Field("MovementFrequency", &WaveMover::frequency)
      .Field("circular", &WaveMover::circular);
}

void WaveMover::Start() { startPosition = transform().localPosition(); }

void WaveMover::Update() {
  const float t = engine().time().timeSinceLevelLoad;
  for (int c = 0; c < 3; ++c)
    position[c] = startPosition[c] + Wave(c, t * frequency[c]) * distance[c];
  transform().SetLocalPosition(position);
}

}  // namespace game
