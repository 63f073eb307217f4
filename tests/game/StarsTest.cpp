// The star thresholds behind both the HUD's preview and the award at the win.
#include <gtest/gtest.h>

#include "game/level/Stars.h"

namespace {

// The preview keeps star n down to its threshold; the award gives it only above. Both move
// together when a threshold moves.
TEST(StarsTest, PreviewAndAwardFollowTheSameThresholds) {
  for (int n = 1; n <= 3; ++n) {
    const int t = game::kStarInk[static_cast<size_t>(n - 1)];
    SCOPED_TRACE(t);
    EXPECT_TRUE(game::StarPreviewShown(n, t + 1));
    EXPECT_TRUE(game::StarPreviewShown(n, t));
    EXPECT_FALSE(game::StarPreviewShown(n, t - 1));
    EXPECT_EQ(game::StarsForInk(static_cast<float>(t + 1) / 100.0f + 0.001f), n);
    EXPECT_EQ(game::StarsForInk(static_cast<float>(t) / 100.0f + 0.001f), n - 1);
  }
  EXPECT_EQ(game::StarsForInk(1.0f), 3);
  EXPECT_EQ(game::StarsForInk(0.0f), 0);
}

}  // namespace
