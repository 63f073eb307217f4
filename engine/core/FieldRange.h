#pragma once

namespace engine {

// Where a numeric field's values must lie in scene data, by what the number means. Each field
// names its range where it is registered (TypeBuilder::Field); a field that names none takes
// kAnyNumber.
struct FieldRange {
  double min;
  double max;
  const char* meaning;  // "a length", "a count", ...
};

// Levels are about 11 x 19 world units and the canvas 1080 x 1920 pixels, so every limit leaves
// ample room for real content while keeping Box2D, the mesh builders and the rasteriser inside
// what they can take.
inline constexpr FieldRange kAnyNumber{-1e6, 1e6, "a number"};
inline constexpr FieldRange kLength{-1e4, 1e4, "a length or position"};
inline constexpr FieldRange kSize{0, 1e4, "a size"};
inline constexpr FieldRange kScale{-1e3, 1e3, "a scale"};
inline constexpr FieldRange kAngle{-1e5, 1e5, "an angle in degrees"};
inline constexpr FieldRange kVelocity{-1e4, 1e4, "a velocity"};
inline constexpr FieldRange kForce{-1e6, 1e6, "a force"};
inline constexpr FieldRange kMass{0, 1e6, "a mass"};
inline constexpr FieldRange kDrag{0, 1e4, "a drag"};
inline constexpr FieldRange kGravityScale{-1e3, 1e3, "a gravity scale"};
inline constexpr FieldRange kCount{0, 1e4, "a count"};
inline constexpr FieldRange kVertices{0, 90, "a vertex count"};
inline constexpr FieldRange kTime{0, 1e6, "a time in seconds"};
inline constexpr FieldRange kFrequency{-1e3, 1e3, "a frequency"};
inline constexpr FieldRange kCameraSize{0.01, 1e4, "a camera size"};
inline constexpr FieldRange kFontSize{1, 1000, "a font size"};

}  // namespace engine
