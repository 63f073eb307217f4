/*
 * Judges ink in whole percent, so 0.759 counts as 75 and earns two stars.
 */
#include "game/level/Stars.h"

#include <cmath>

namespace game {

int InkPercent(float ink) { return static_cast<int>(std::floor(ink * 100.0f)); }

int32_t StarsForPercent(int percent) {
  int32_t stars = 0;
  // The comparison is strict: 50 gives one star, 51 two.
  for (const int threshold : kStarInk)
    if (percent > threshold) ++stars;
  return stars;
}

int32_t StarsForInk(float ink) { return StarsForPercent(InkPercent(ink)); }

bool StarPreviewShown(int star, int percent) { return StarsForPercent(percent) >= star; }

}  // namespace game
