// The star thresholds behind both the HUD's preview and the award at the win.
#include <gtest/gtest.h>

#include "game/level/Stars.h"

namespace {

int PreviewStars(int percent) {
  int shown = 0;
  for (int n = 1; n <= 3; ++n) shown += game::StarPreviewShown(n, percent) ? 1 : 0;
  return shown;
}

// At each threshold the star is already gone from the HUD, as it is from the award.
TEST(StarsTest, PreviewShowsWhatAWinGivesAroundEveryThreshold) {
  const struct {
    int percent;
    int stars;
  } cases[] = {{100, 3}, {76, 3}, {75, 2}, {74, 2}, {51, 2}, {50, 1},
               {49, 1},  {26, 1}, {25, 0}, {24, 0}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percent);
    EXPECT_EQ(PreviewStars(c.percent), c.stars);
    EXPECT_EQ(game::StarsForPercent(c.percent), c.stars);
    EXPECT_EQ(game::StarsForInk(static_cast<float>(c.percent) / 100.0f), c.stars);
  }
}

}  // namespace
