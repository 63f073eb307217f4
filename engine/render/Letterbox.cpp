/*
 * Fits the fixed view shape into an output by comparing cross products in 64-bit integers, which
 * large sizes can't overflow.
 */
#include "engine/render/Letterbox.h"

#include <cmath>
#include <cstdint>

namespace engine {

glm::ivec4 Letterbox(glm::ivec2 output) {
  if (output.x <= 0 || output.y <= 0) return {0, 0, 0, 0};
  const int64_t w = output.x;
  const int64_t h = output.y;
  if (w * kViewAspectHeight > h * kViewAspectWidth) {
    // Wider than the view: full height, bars left and right.
    const int vw =
        static_cast<int>((h * kViewAspectWidth * 2 + kViewAspectHeight) / (2 * kViewAspectHeight));
    // An output of 1920 by 1080 gives vw 608 (607.5 rounded up) and x 656.
    return {(output.x - vw) / 2, 0, vw, output.y};
  }
  const int vh =
      static_cast<int>((w * kViewAspectHeight * 2 + kViewAspectWidth) / (2 * kViewAspectWidth));
  return {0, (output.y - vh) / 2, output.x, vh};
}

}  // namespace engine
