// Runs the real executable in a window under Xvfb, as a player would see it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/platform/sdl/SdlImageFile.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  std::string log;
};

RunResult RunWindowed(const std::string& args, const fs::path& dir) {
  fs::create_directories(dir);
  const fs::path log = dir / "stderr.txt";
  // SDL's dummy audio keeps the run quiet and independent of sound devices.
  // The system's display libraries leak on exit; that is not ours to report. One Xvfb at a
  // time: parallel test runs race for display numbers.
  const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy flock /tmp/inkfall-xvfb.lock xvfb-run -a -s '-screen 0 1280x1024x24' '" +
                          std::string(INKFALL_BINARY) + "' --data-dir '" + dir.string() + "' " +
                          args + " > '" + (dir / "stdout.txt").string() + "' 2> '" +
                          log.string() + "'";
  RunResult r;
  r.exitCode = std::system(cmd.c_str());
  std::ifstream in(log);
  std::stringstream ss;
  ss << in.rdbuf();
  r.log = ss.str();
  return r;
}

size_t DistinctColours(const std::vector<uint32_t>& px) {
  std::set<uint32_t> seen;
  for (uint32_t p : px) seen.insert(p & 0xF0F0F000u);  // ignore alpha and small shades
  return seen.size();
}

TEST(WindowedSmoke, DemoSceneClickAndScreenshot) {
  const fs::path dir = fs::temp_directory_path() / "inkfall-smoke-demo";
  fs::remove_all(dir);
  const fs::path shot = dir / "demo.png";
  const RunResult r = RunWindowed("--scene Demo --frames 90 --replay '" +
                                std::string(INKFALL_TEST_DIR) + "/smoke/demo_click.replay' " +
                                "--screenshot 60 '" + shot.string() + "'",
                            dir);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  EXPECT_NE(r.log.find("demo button clicked"), std::string::npos) << r.log;
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(engine::ReadImageFile(shot, px, w, h)) << "no screenshot at " << shot;
  EXPECT_GT(w, 0);
  EXPECT_GT(DistinctColours(px), 12u) << "the screenshot looks blank";
}

}  // namespace
