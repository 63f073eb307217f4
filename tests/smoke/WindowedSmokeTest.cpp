// Runs the real executable in a window under Xvfb, as a player would see it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "engine/platform/sdl/SdlImageFile.h"
#include "tests/support/PackLevels.h"
#include "tests/support/WebSkip.h"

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
  const std::string cmd =
      "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy flock /tmp/inkfall-xvfb.lock xvfb-run -a "
      "-s '-screen 0 1280x1024x24' '" +
      std::string(INKFALL_BINARY) + "' --data-dir '" + dir.string() + "' " + args + " > '" +
      (dir / "stdout.txt").string() + "' 2> '" + log.string() + "'";
  RunResult r;
  r.exitCode = std::system(cmd.c_str());
  std::ifstream in(log);
  std::stringstream ss;
  ss << in.rdbuf();
  r.log = ss.str();
  return r;
}

// A folder of this process's own: engineers' runs on one machine must not wipe each other's.
fs::path SmokeDir(const std::string& name) {
  return fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}

// Removes a passing run's folder; a failing one stays for a look.
struct CleanUp {
  fs::path dir;
  ~CleanUp() {
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
  }
};

size_t DistinctColours(const std::vector<uint32_t>& px) {
  std::set<uint32_t> seen;
  for (uint32_t p : px) seen.insert(p & 0xF0F0F000u);  // ignore alpha and small shades
  return seen.size();
}

TEST(WindowedSmoke, DemoSceneClickAndScreenshot) {
  INKFALL_SKIP_UNDER_NODE("runs the game in a window under xvfb-run");
  const fs::path dir = SmokeDir("inkfall-smoke-demo");
  fs::remove_all(dir);
  const CleanUp cleanUp{dir};
  const fs::path shot = dir / "demo.png";
  const RunResult r = RunWindowed("--log-level info --scene Demo --frames 90 --replay '" +
                                      std::string(INKFALL_TEST_DIR) + "/smoke/demo_click.replay' " +
                                      "--screenshot 60 '" + shot.string() + "'",
                                  dir);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  EXPECT_NE(r.log.find("demo button clicked"), std::string::npos) << r.log;
  // A windowed run keeps its log for a bug report.
  EXPECT_TRUE(fs::exists(dir / "logs" / "inkfall.log"));
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(engine::ReadImageFile(shot, px, w, h)) << "no screenshot at " << shot;
  EXPECT_GT(w, 0);
  EXPECT_GT(DistinctColours(px), 12u) << "the screenshot looks blank";
  if (!testing::Test::HasFailure()) fs::remove_all(dir);
}

// The first level played to its end in the window with its recorded solution: the result panel
// must show over the level, with the win in the state dump.
TEST(WindowedSmoke, FirstLevelSolutionEndsOnTheResultPanel) {
  INKFALL_SKIP_UNDER_NODE("runs the game in a window under xvfb-run");
  const fs::path dir = SmokeDir("inkfall-smoke-level1");
  fs::remove_all(dir);
  const CleanUp cleanUp{dir};
  const fs::path shot = dir / "result.png";
  const fs::path dump = dir / "dump.json";
  // The panel shows about 8.5 s in (frame ~510); the shot leaves room for the window's own
  // screen size to move the stroke by a hair.
  const RunResult r =
      RunWindowed("--scene 1 --frames 620 --replay '" + std::string(INKFALL_CONTENT_DIR) +
                      "/solutions/1.replay' " + "--screenshot 610 '" + shot.string() +
                      "' --dump '" + dump.string() + "'",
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
  if (!testing::Test::HasFailure()) fs::remove_all(dir);
}

// The first dog level played to its end in the window: the result panel shows, and below it
// the dog that was fed wears its happy face (its open mouth and tongue are the only deep red
// of the scene).
TEST(WindowedSmoke, DogLevelSolutionEndsOnTheResultPanelWithTheHappyDog) {
  INKFALL_SKIP_UNDER_NODE("runs the game in a window under xvfb-run");
  const fs::path dir = SmokeDir("inkfall-smoke-dog");
  fs::remove_all(dir);
  const fs::path shot = dir / "result.png";
  const fs::path dump = dir / "dump.json";
  // The line lands at about frame 100 and the panel shows 4 s later.
  const std::string level = testsupport::FirstDogLevel();
  const RunResult r =
      RunWindowed("--scene " + level + " --frames 470 --replay '" +
                      std::string(INKFALL_CONTENT_DIR) + "/solutions/" + level + ".replay' " +
                      "--screenshot 460 '" + shot.string() + "' --dump '" + dump.string() + "'",
                  dir);
  ASSERT_EQ(r.exitCode, 0) << r.log;

  std::ifstream in(dump);
  ASSERT_TRUE(in) << "no state dump at " << dump;
  const nlohmann::json state = nlohmann::json::parse(in);
  EXPECT_EQ(state["store"].value("Star" + level, -1), 3);
  bool panelShown = false, dogReached = false;
  for (const auto& o : state["objects"]) {
    if (o["name"] == "LevelComplete") panelShown = o["active"].get<bool>();
    for (const auto& c : o["components"])
      if (c["type"] == "NewDogHead") dogReached = c["onlyonce"] == 0;
  }
  EXPECT_TRUE(panelShown);
  EXPECT_TRUE(dogReached);

  std::vector<uint32_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(engine::ReadImageFile(shot, px, w, h)) << "no screenshot at " << shot;
  ASSERT_GT(w, 0);
  // The dog's head in world units (1.5, -6.85), on the letterboxed 10.8 x 19.2 view.
  const float scale = std::min(w / 10.8f, h / 19.2f);
  const int cx = static_cast<int>(w / 2.0f + 1.5f * scale);
  const int cy = static_cast<int>(h / 2.0f + 6.85f * scale);
  const int reach = static_cast<int>(0.6f * scale);
  int mouth = 0;
  for (int y = std::max(0, cy - reach); y < std::min(h, cy + reach); ++y)
    for (int x = std::max(0, cx - reach); x < std::min(w, cx + reach); ++x) {
      const uint32_t p = px[static_cast<size_t>(y) * w + x];
      const int red = static_cast<int>((p >> 24) & 0xFFu),
                green = static_cast<int>((p >> 16) & 0xFFu);
      if (red > 40 && red - green > red * 0.45f) ++mouth;
    }
  EXPECT_GT(mouth, static_cast<int>(0.004f * reach * reach * 4))
      << "no happy dog at " << cx << ", " << cy;
  if (!testing::Test::HasFailure()) fs::remove_all(dir);
}

// A new player's first visit in the window, from the main menu the start-up scene hands over to,
// with the developer keys on: every screen photographed, the G key's own capture in the data dir.
TEST(WindowedSmoke, NewPlayersFirstVisit) {
  INKFALL_SKIP_UNDER_NODE("runs the game in a window under xvfb-run");
#ifdef INKFALL_SANITIZED
  // The same visit runs in process under the sanitizers (SceneFlowTest); the window itself is
  // covered by the other runs here.
  GTEST_SKIP() << "the windowed first visit runs in the plain pass only";
#endif
  const fs::path dir = SmokeDir("inkfall-smoke-flow");
  fs::remove_all(dir);
  const CleanUp cleanUp{dir};
  const fs::path dump = dir / "dump.json";
  const std::pair<const char*, int> shots[] = {{"menu", 100},        {"shop", 290},
                                               {"grid", 390},        {"level1", 700},
                                               {"level1_won", 1350}, {"level2_drawing", 1450},
                                               {"level2", 1620},     {"grid_again", 1800}};
  std::string args = "--dev --scene MainMenu --frames 1830 --replay '" +
                     std::string(INKFALL_TEST_DIR) + "/smoke/new_player.replay' --dump '" +
                     dump.string() + "'";
  for (const auto& [name, frame] : shots)
    args += " --screenshot " + std::to_string(frame) + " '" +
            (dir / (std::string(name) + ".png")).string() + "'";
  const RunResult r = RunWindowed(args, dir);
  ASSERT_EQ(r.exitCode, 0) << r.log;

  std::ifstream in(dump);
  ASSERT_TRUE(in) << "no state dump at " << dump;
  const nlohmann::json state = nlohmann::json::parse(in);
  EXPECT_EQ(state["scene"], "LevelMenu");
  const auto& store = state["store"];
  EXPECT_EQ(store.value("2", 0), 1);
  EXPECT_EQ(store.value("Star1", -1), 3);
  EXPECT_EQ(store.value("Pencil", -1), 3);
  EXPECT_EQ(store.value("Water", -1), 4);
  EXPECT_EQ(store.value("Plant", -1), 2);
  EXPECT_EQ(store.value("number", 0), 1) << "the G key took one screenshot";
  bool keyShot = false;
  for (const auto& f : fs::directory_iterator(dir / "screenshots"))
    keyShot |= f.path().filename().string().rfind("Inkfall_ScreenShot-", 0) == 0;
  EXPECT_TRUE(keyShot);

  for (const auto& [name, frame] : shots) {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(engine::ReadImageFile(dir / (std::string(name) + ".png"), px, w, h)) << name;
    EXPECT_GT(DistinctColours(px), 12u) << name << " looks blank";
  }
}

}  // namespace
