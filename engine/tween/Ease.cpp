/*
 * Maps a tween's progress to an eased fraction and converts eases to and from their names.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
// EaseFromName searches this list, so an ease missing here can still be evaluated but its name is
// not recognised.
constexpr Ease kAll[] = {Ease::Linear,    Ease::InSine,  Ease::OutSine,
                         Ease::InOutSine, Ease::OutBack, Ease::OutQuad};
}  // namespace

float Evaluate(Ease ease, float t) {
  constexpr float kPi = std::numbers::pi_v<float>;
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine:
      return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) * 0.5f;
    // At t = 0, u is -1 and the terms cancel to 0; at t = 0.5 the result is about 1.088, past the
    // target, before it falls back to 1 at the end.
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f;
      constexpr float c3 = c1 + 1.0f;
      const float u = t - 1.0f;
      return 1.0f + c3 * u * u * u + c1 * u * u;
    }
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
  }
  return t;
}

const char* EaseName(Ease ease) {
  switch (ease) {
    case Ease::Linear:
      return "Linear";
    case Ease::InSine:
      return "InSine";
    case Ease::OutSine:
      return "OutSine";
    case Ease::InOutSine:
      return "InOutSine";
    case Ease::OutBack:
      return "OutBack";
    case Ease::OutQuad:
      return "OutQuad";
  }
  return "Linear";
}

// The match is case-sensitive, and `ease` keeps its value when the name is unknown.
bool EaseFromName(const std::string& name, Ease& ease) {
  for (Ease e : kAll)
    if (name == EaseName(e)) {
      ease = e;
      return true;
    }
  return false;
}

}  // namespace engine
