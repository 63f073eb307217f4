#pragma once
#include <string>

namespace engine {

// Easing curves for tweens: each maps 0..1 to 0..1 (OutBack overshoots on the way).
enum class Ease { Linear, InSine, OutSine, InOutSine, OutBack, OutQuad };

float Evaluate(Ease ease, float t);
const char* EaseName(Ease ease);
bool EaseFromName(const std::string& name, Ease& ease);

}  // namespace engine
