/*
 * Samples a wave per axis on the scene clock and writes the sum to one part of the local
 * transform. Start must run before the first Update, which adds its offset to what Start read.
 * Each result comes from the time alone, not from the last frame, so errors don't build up.
 */
#include "game/objects/AxisWave.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace game {

void AxisWave::Start() { start = Read(); }

void AxisWave::Update() {
  if (!Writes()) return;
  const float t = engine().time().timeSinceLevelLoad;
  // Start 2, amplitude 3 and a wave of 0.5 give 3.5.
  for (int c = 0; c < 3; ++c) value[c] = start[c] + Wave(c, t * frequency[c]) * amplitude[c];
  Write(value);
}

// An axis counts only if both its amplitude and frequency are nonzero.
bool AxisWave::Moves() const {
  for (int c = 0; c < 3; ++c)
    if (amplitude[c] != 0.0f && frequency[c] != 0.0f) return true;
  return false;
}

float AxisWave::Wave(int /*axis*/, float angle) const { return std::sin(angle); }

glm::vec3 AxisWave::Read() const {
  switch (target_) {
    case Target::Angles:
      return transform().localEulerAngles();
    case Target::Scale:
      return transform().localScale();
    case Target::Position:
      break;
  }
  return transform().localPosition();
}

void AxisWave::Write(const glm::vec3& v) {
  switch (target_) {
    case Target::Angles:
      transform().SetLocalEulerAngles(v);
      return;
    case Target::Scale:
      transform().SetLocalScale(v);
      return;
    case Target::Position:
      break;
  }
  transform().SetLocalPosition(v);
}

}  // namespace game
