// Every shipped level played to its end with its recorded solution, on the real content, as a
// player would: the solution must win the level with the stars written in its replay, open the
// next level, store the stars and show the result panel, and a second run must end in exactly
// the same state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LoadContext.h"
#include "engine/input/ReplaySource.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scenefile/StateDump.h"
#include "engine/store/Store.h"
#include "engine/ui/Slider.h"
#include "game/level/GameManager.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/QuietLog.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

const fs::path kContent = INKFALL_CONTENT_DIR;
constexpr float kFrame = 1.0f / 60.0f;
// A solution that has not shown the result after a minute of play never will.
constexpr int kMaxFrames = 60 * 60;

struct Solution {
  std::string level;  // the level scene, "1", "2", ...
  fs::path replay;
  int stars = -1;  // from the replay's "# stars N" line
};

void PrintTo(const Solution& s, std::ostream* os) { *os << s.replay; }

bool IsLevelName(const std::string& name) {
  if (name.empty() || name[0] == '0') return false;
  for (char c : name)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

int StarsNoted(const fs::path& replay) {
  std::ifstream in(replay);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("# stars ", 0) == 0) return std::stoi(line.substr(8));
  return -1;
}

// The sanitized pass plays a sample of the shipped tries: every `step`-th from `first`.
template <typename T>
std::vector<T> SanitizedSample(std::vector<T> all, size_t first, size_t step) {
#ifdef __SANITIZE_ADDRESS__
  std::vector<T> sample;
  for (size_t i = first; i < all.size(); i += step) sample.push_back(std::move(all[i]));
  return sample;
#else
  static_cast<void>(first);
  static_cast<void>(step);
  return all;
#endif
}

// The numbered scenes of the build order and every replay in content/solutions, so that a
// level without a solution and a solution without a level both show up as a failing case.
std::vector<Solution> ShippedSolutions() {
  std::map<int, Solution> byLevel;
  auto add = [&](const std::string& level) {
    Solution& s = byLevel[std::stoi(level)];
    s.level = level;
    s.replay = kContent / "solutions" / (level + ".replay");
    s.stars = StarsNoted(s.replay);
  };
  const Json build = engine::ReadJsonFile(kContent / "build.json");
  for (const auto& scene : build.at("scenes"))
    if (IsLevelName(scene.get<std::string>())) add(scene.get<std::string>());
  if (fs::is_directory(kContent / "solutions"))
    for (const auto& entry : fs::directory_iterator(kContent / "solutions"))
      if (entry.path().extension() == ".replay" && IsLevelName(entry.path().stem().string()))
        add(entry.path().stem().string());
  std::vector<Solution> out;
  for (auto& [n, s] : byLevel) out.push_back(s);
  return SanitizedSample(std::move(out), 0, 2);  // every other level, the first among them
}

struct Outcome {
  int frames = 0;        // frames played until the result panel showed
  int restartedAt = -1;  // frame at which the level was loaded again, if it was
  bool completed = false;
  int star = -1;
  int partCont = 0;
  int lostWater = 0;
  float ink = 0;
  bool panelShown = false;
  int starPicturesShown = 0;
  int brokeOffAt = -1;  // the first frame a stroke ran into something while being drawn
  std::map<std::string, int> store;
  Json dump;
};

// `draw`: build the frame's draw list too, as a windowed run would; the rules do not depend on it.
// `replayText`: play this instead of the solution's own file.
Outcome Play(const Solution& s, bool draw, const std::string& replayText = "") {
  engine::Log::Clear();
  testsupport::ContentEngine e;
  e.render().drawWithoutBackend = draw;
  auto replay = replayText.empty() ? engine::ReplaySource::FromFile(s.replay)
                                   : engine::ReplaySource::FromText(replayText, "retimed");
  e.PlayReplay(std::move(replay));
  e.LoadSceneNow(s.level);

  Outcome run;
  const engine::Handle<game::GameManager> gm = e.FindObjectOfType<game::GameManager>();
  if (!gm) return run;
  for (run.frames = 1; run.frames <= kMaxFrames; ++run.frames) {
    e.Frame(kFrame);
    if (!gm) {  // a reload replaced the level controller: the solution lost
      run.restartedAt = run.frames;
      break;
    }
    if (gm->brokenOff && run.brokeOffAt < 0) run.brokeOffAt = run.frames;
    if (gm->resultPanel && gm->resultPanel->activeInHierarchy()) break;
  }
  if (!gm) return run;
  run.completed = gm->outcome().completed;
  run.star = gm->outcome().stars;
  run.partCont = gm->outcome().caughtWater;
  run.lostWater = gm->outcome().lostWater;
  run.ink = gm->inkGauge ? gm->inkGauge->value() : 0.0f;
  if (engine::GameObject* panel = gm->resultPanel.get()) {
    run.panelShown = panel->activeInHierarchy();
    const auto& children = panel->children();
    for (size_t i = 1; i < children.size() && i <= 3; ++i)
      if (children[i]->activeSelf()) ++run.starPicturesShown;
  }
  run.store = e.store().All();
  run.dump = engine::DumpState(e);
  return run;
}

// Where two dumps first part: the object path or the top-level key.
std::string FirstDifference(const Json& a, const Json& b) {
  for (const auto& [key, value] : a.items()) {
    if (!b.contains(key)) return key;
    if (key != "objects" && value != b[key]) return key;
  }
  const Json& oa = a["objects"];
  const Json& ob = b["objects"];
  for (size_t i = 0; i < oa.size() && i < ob.size(); ++i)
    if (oa[i] != ob[i]) return "object " + oa[i].value("path", std::to_string(i));
  return oa.size() != ob.size() ? "the number of objects" : "nothing";
}

class ScenarioTest : public testing::TestWithParam<Solution> {
 protected:
  testsupport::QuietLog quiet;
};

TEST_P(ScenarioTest, SolutionWinsTheLevelTheSameWayTwice) {
  const Solution& s = GetParam();
  ASSERT_TRUE(fs::exists(s.replay)) << "level " << s.level << " has no solution at " << s.replay;
  ASSERT_GE(s.stars, 0) << s.replay << " lacks its \"# stars N\" line";

  const Outcome first = Play(s, true);
  // A clean solution run says nothing at the default level (warnings and errors).
  for (const engine::LogLine& line : engine::Log::Lines())
    EXPECT_LT(line.level, engine::LogLevel::Warning)
        << engine::LogLevelName(line.level) << ": " << line.text;
  ASSERT_EQ(first.restartedAt, -1)
      << "level " << s.level << " restarted at frame " << first.restartedAt << " (lost water "
      << first.lostWater << ", glass particles " << first.partCont << ")";
  ASSERT_TRUE(first.panelShown) << "no result after " << kMaxFrames << " frames; glass particles "
                                << first.partCont << ", lost water " << first.lostWater;
  EXPECT_TRUE(first.completed);
  EXPECT_EQ(first.star, s.stars) << "ink left " << first.ink;
  // A clean line: it never touches a stone, a line or the water while it is drawn, so it wins
  // the same whatever the rules for cut strokes are.
  EXPECT_EQ(first.brokeOffAt, -1) << "a stroke ran into something";
  EXPECT_EQ(first.starPicturesShown, first.star);
  const std::string next = std::to_string(std::stoi(s.level) + 1);
  ASSERT_TRUE(first.store.count(next)) << "level " << next << " was not opened";
  EXPECT_EQ(first.store.at(next), 1);
  ASSERT_TRUE(first.store.count("Star" + s.level));
  EXPECT_EQ(first.store.at("Star" + s.level), s.stars);

  const Outcome second = Play(s, false);
  EXPECT_EQ(second.frames, first.frames);
  EXPECT_TRUE(second.dump == first.dump)
      << "the second run differs first at " << FirstDifference(first.dump, second.dump);
}

// The solution's stroke path drawn again at other finger speeds, an ordinary swipe among them
// (0.25 to 0.6 units a frame is about 1,500 px/s on a phone): the same line, the same win.
std::string Retimed(const fs::path& replay, float unitsPerFrame) {
  std::ifstream in(replay);
  std::string line;
  std::vector<glm::vec2> path;
  int firstFrame = 0;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    int frame = 0;
    std::string event;
    glm::vec2 p;
    if (!(words >> frame >> event) || (event != "down" && event != "move")) continue;
    if (!(words >> p.x >> p.y)) continue;
    if (path.empty()) firstFrame = frame;
    path.push_back(p);
  }
  std::ostringstream out;
  out << "inkfall-replay 1\nscreen 1080 1920\ncoords world\n";
  int frame = firstFrame;
  out << frame << " down " << path[0].x << ' ' << path[0].y << '\n';
  for (size_t i = 1; i < path.size(); ++i) {
    const glm::vec2 a = path[i - 1], b = path[i];
    const int moves = std::max(1, static_cast<int>(std::ceil(glm::distance(a, b) / unitsPerFrame)));
    for (int k = 1; k <= moves; ++k) {
      const glm::vec2 p = a + (b - a) * (static_cast<float>(k) / static_cast<float>(moves));
      out << ++frame << " move " << p.x << ' ' << p.y << '\n';
    }
  }
  out << frame + 2 << " up\n";
  return out.str();
}

TEST_F(ScenarioTest, TheFirstLevelsLineWinsAtAnyDrawingSpeed) {
  const Solution s = ShippedSolutions().front();
  ASSERT_EQ(s.level, "1");
  for (float speed : {0.1f, 0.25f, 0.4f, 0.6f}) {
    SCOPED_TRACE(testing::Message() << speed << " units a frame");
    const Outcome run = Play(s, false, Retimed(s.replay, speed));
    EXPECT_EQ(run.restartedAt, -1) << "lost water " << run.lostWater;
    EXPECT_TRUE(run.completed) << "glass particles " << run.partCont;
  }
}

// Every level against a plausible try that must not win it, recorded beside its solution.
std::vector<fs::path> CarelessTries() {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(kContent / "solutions"))
    if (entry.path().string().ends_with(".careless.replay")) out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return SanitizedSample(std::move(out), 1, 3);
}

std::string LevelOf(const fs::path& replay) {
  const std::string name = replay.filename().string();
  return name.substr(0, name.find('.'));
}

class CarelessTry : public testing::TestWithParam<fs::path> {
 protected:
  testsupport::QuietLog quiet;
};

TEST_P(CarelessTry, LeavesTheLevelUnwon) {
  testsupport::ContentEngine e;
  auto replay = engine::ReplaySource::FromFile(GetParam());
  e.PlayReplay(std::move(replay));
  e.LoadSceneNow(LevelOf(GetParam()));
  const engine::Handle<game::GameManager> gm = e.FindObjectOfType<game::GameManager>();
  ASSERT_TRUE(gm);
  // Twenty seconds: far longer than any solution needs to win. Water lost for good reloads
  // the level, which is a loss too.
  for (int f = 0; f < 1200 && gm; ++f) {
    e.Frame(kFrame);
    ASSERT_TRUE(!gm || !gm->outcome().completed) << "won at frame " << f;
    // It loses by its idea, not by a stroke that ran into something.
    ASSERT_TRUE(!gm || !gm->brokenOff) << "a stroke ran into something at frame " << f;
    if (f == 200 && gm) {
      ASSERT_LT(gm->inkGauge->value(), 1.0f) << "the careless try drew nothing";
    }
  }
  if (gm) {
    EXPECT_FALSE(gm->resultPanel->activeSelf());
  }
}

// A plausible try that wins but spends more ink than the level's own line: its stars (noted in
// the replay) must be fewer than three, so the gauge rewards the better idea.
std::vector<Solution> WastefulTries() {
  std::vector<Solution> out;
  if (!fs::is_directory(kContent / "solutions")) return out;
  for (const auto& entry : fs::directory_iterator(kContent / "solutions"))
    if (entry.path().string().ends_with(".wasteful.replay"))
      out.push_back({LevelOf(entry.path()), entry.path(), StarsNoted(entry.path())});
  std::sort(out.begin(), out.end(),
            [](const Solution& a, const Solution& b) { return a.replay < b.replay; });
  return SanitizedSample(std::move(out), 2, 3);
}

class WastefulTry : public ScenarioTest {};
// The sanitized sample may hold none while the pack has only a few wasteful tries.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(WastefulTry);

TEST_P(WastefulTry, WinsWithFewerStars) {
  const Solution& s = GetParam();
  ASSERT_GE(s.stars, 0) << s.replay << " lacks its \"# stars N\" line";
  ASSERT_LT(s.stars, 3) << s.replay << ": a wasteful try notes fewer than three stars";
  const Outcome run = Play(s, false);
  ASSERT_EQ(run.restartedAt, -1) << "lost water " << run.lostWater;
  ASSERT_TRUE(run.panelShown) << "glass particles " << run.partCont;
  EXPECT_TRUE(run.completed);
  EXPECT_EQ(run.star, s.stars) << "ink left " << run.ink;
  EXPECT_EQ(run.brokeOffAt, -1) << "a stroke ran into something";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, WastefulTry, testing::ValuesIn(WastefulTries()),
                         [](const testing::TestParamInfo<Solution>& info) {
                           return "Level" + info.param.level;
                         });

INSTANTIATE_TEST_SUITE_P(ShippedLevels, CarelessTry, testing::ValuesIn(CarelessTries()),
                         [](const testing::TestParamInfo<fs::path>& info) {
                           return "Level" + LevelOf(info.param);
                         });

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ScenarioTest, testing::ValuesIn(ShippedSolutions()),
                         [](const testing::TestParamInfo<Solution>& info) {
                           return "Level" + info.param.level;
                         });

}  // namespace
