#pragma once

namespace engine {

// Scene data, transforms and the game speak degrees; Box2D and the trigonometry speak radians.
inline constexpr float kDegPerRad = 57.29577951308232f;  // 180 / pi
inline constexpr float kRadPerDeg = 1.0f / kDegPerRad;

}  // namespace engine
