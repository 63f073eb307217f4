/*
 * A plain four-channel colour value with component-wise tinting and blending; a default one is
 * opaque white, which leaves a colour unchanged when multiplied.
 */
#pragma once
#include <cstdint>

namespace engine {

// Linear RGBA in 0..1, as scene data writes it.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // t is not clamped: from 0 to 1, t = 1.5 gives 1.5.
  static Color Lerp(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  uint32_t ToRGBA8() const;
};

}  // namespace engine
