// What the device libraries print while SDL opens a device stays off the terminal, and the
// terminal is back afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/platform/sdl/StderrMute.h"
#include "tests/support/WebSkip.h"

namespace {

TEST(StderrMute, SilencesOnlyWhileItLives) {
  INKFALL_SKIP_UNDER_NODE("node's stderr cannot be captured from inside");
  testing::internal::CaptureStderr();
  std::fputs("before\n", stderr);
  {
    engine::StderrMute mute;
    // Both ways a library writes: through stdio and straight to the descriptor.
    std::fputs("library chatter\n", stderr);
    const char raw[] = "raw chatter\n";
    EXPECT_EQ(::write(STDERR_FILENO, raw, sizeof raw - 1), static_cast<ssize_t>(sizeof raw - 1));
  }
  std::fputs("after\n", stderr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "before\nafter\n");
}

}  // namespace
