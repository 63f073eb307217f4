#include "game/level/Stars.h"

#include <cmath>

namespace game {

int InkPercent(float ink) { return static_cast<int>(std::floor(ink * 100.0f)); }

int32_t StarsForInk(float ink) {
  const int percent = InkPercent(ink);
  int32_t stars = 0;
  for (const int threshold : kStarInk)
    if (percent > threshold) ++stars;
  return stars;
}

bool StarPreviewShown(int star, int percent) {
  return percent >= kStarInk[static_cast<size_t>(star - 1)];
}

}  // namespace game
