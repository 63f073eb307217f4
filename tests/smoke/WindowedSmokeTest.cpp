// Runs the real executable in a window under Xvfb, as a player would see it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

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

// Each test process its own folder: runs from several checkouts share /tmp.
fs::path RunDir(const std::string& name) {
  return fs::temp_directory_path() / ("inkfall-smoke-" + name + "-" + std::to_string(getpid()));
}

size_t DistinctColours(const std::vector<uint32_t>& px) {
  std::set<uint32_t> seen;
  for (uint32_t p : px) seen.insert(p & 0xF0F0F000u);  // ignore alpha and small shades
  return seen.size();
}

TEST(WindowedSmoke, DemoSceneClickAndScreenshot) {
  const fs::path dir = RunDir("demo");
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
  if (!HasFailure()) fs::remove_all(dir);  // kept to look at when something failed
}

// The first level played to its end in the window with its recorded solution: the result panel
// must show over the level, with the win in the state dump.
TEST(WindowedSmoke, FirstLevelSolutionEndsOnTheResultPanel) {
  const fs::path dir = RunDir("level1");
  fs::remove_all(dir);
  const fs::path shot = dir / "result.png";
  const fs::path dump = dir / "dump.json";
  // The panel shows about 8.5 s in (frame ~510); the shot leaves room for the window's own
  // screen size to move the stroke by a hair.
  const RunResult r = RunWindowed("--scene 1 --frames 620 --replay '" +
                                      std::string(INKFALL_CONTENT_DIR) + "/solutions/1.replay' " +
                                      "--screenshot 610 '" + shot.string() + "' --dump '" +
                                      dump.string() + "'",
                                  dir);
  ASSERT_EQ(r.exitCode, 0) << r.log;

  std::ifstream in(dump);
  ASSERT_TRUE(in) << "no state dump at " << dump;
  const nlohmann::json state = nlohmann::json::parse(in);
  EXPECT_EQ(state["scene"], "1");
  EXPECT_EQ(state["store"].value("2", 0), 1) << "level 2 was not opened";
  EXPECT_EQ(state["store"].value("Star1", -1), 3);
  bool won = false, panelShown = false;
  for (const auto& o : state["objects"]) {
    if (o["name"] == "LevelComplete") panelShown = o["active"].get<bool>();
    for (const auto& c : o["components"])
      if (c["type"] == "GameManager") won = c["completeds"].get<bool>();
  }
  EXPECT_TRUE(won);
  EXPECT_TRUE(panelShown);

  std::vector<uint32_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(engine::ReadImageFile(shot, px, w, h)) << "no screenshot at " << shot;
  ASSERT_GT(w, 0);
  EXPECT_GT(DistinctColours(px), 12u) << "the screenshot looks blank";
  // The panel's paper card sits in the middle of the screen, light over the dimmed level.
  const uint32_t centre = px[static_cast<size_t>(h / 2) * w + w / 2];
  const auto channel = [&](int shift) { return (centre >> shift) & 0xFFu; };
  EXPECT_GT(channel(24), 200u) << std::hex << centre;
  EXPECT_GT(channel(16), 200u) << std::hex << centre;
  EXPECT_GT(channel(8), 190u) << std::hex << centre;
  if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
