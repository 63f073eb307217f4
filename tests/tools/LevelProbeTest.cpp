// The difficulty probe on two shipped levels with a few strokes each, in two worker processes:
// it must play them all and print one table row per level, the same on a second run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/PackLevels.h"
#include "tests/support/WebSkip.h"
#include "tools/levelprobe/CurveLimits.h"

namespace {

// Stderr is folded into the returned text. If popen fails, status keeps the caller's value, so
// each test presets one that its own status check rejects.
std::string Probe(const std::string& args, int& status) {
  const std::string cmd = std::string(INKFALL_LEVELPROBE) + " " + args + " 2>&1";
  std::string out;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 512> buffer;
  while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
  // A wait status, not the bare exit code; zero still means a normal exit with code 0.
  status = pclose(pipe);
  return out;
}

TEST(LevelProbeTest, PlaysEveryStrokeOfTwoLevelsAndTabulatesThem) {
  INKFALL_SKIP_UNDER_NODE("starts the level probe and its workers as processes");
  const std::string dog = testsupport::FirstDogLevel();
  int status = -1;
  const std::string out = Probe("--strokes 3 --jobs 2 --seed 7 1 " + dog, status);
  ASSERT_EQ(status, 0) << out;
  std::istringstream lines(out);
  std::string line;
  int rows = 0;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string level, kind, family;
    int strokes = -1, wins = -1;
    double share = -1;
    if (!(words >> level >> kind >> family >> strokes >> wins >> share) ||
        (level != "1" && level != dog))
      continue;
    ++rows;
    EXPECT_EQ(family, "random");
    EXPECT_EQ(kind, level == "1" ? "water" : "dog");
    EXPECT_EQ(strokes, 3) << line;
    EXPECT_GE(wins, 0);
    EXPECT_LE(wins, 3);
    EXPECT_NEAR(share, 100.0 * wins / 3, 0.06);
  }
  EXPECT_EQ(rows, 2) << out;
  int again = -1;
  EXPECT_EQ(Probe("--strokes 3 --jobs 1 --seed 7 1 " + dog, again).substr(out.find('\n')),
            out.substr(out.find('\n')))
      << "the same seed gives the same table, whatever the number of workers";
}

// The curve's limits follow a level's place in the pack, whatever its size: random strokes may
// win the first twelfth now and then, first ideas the first third; both hardly ever the last.
TEST(LevelProbeTest, TheCurvesLimitsFollowALevelsPlaceInThePack) {
  struct Case {
    int place, count, random, firstIdeas;
  };
  for (const Case& c :
       {Case{1, 60, 30, -1}, Case{5, 60, 30, -1}, Case{6, 60, -1, -1}, Case{7, 60, -1, -1},
        Case{8, 60, 10, -1}, Case{9, 60, 10, -1}, Case{20, 60, 10, -1}, Case{21, 60, 10, 25},
        Case{40, 60, 10, 25}, Case{41, 60, 3, 10}, Case{60, 60, 3, 10}, Case{3, 38, 30, -1},
        Case{13, 38, 10, 25}, Case{26, 38, 3, 10}, Case{0, 60, -1, -1}, Case{61, 60, -1, -1}}) {
    const auto l = levelprobe::CurveLimitsAt(c.place, c.count);
    EXPECT_EQ(l.random, c.random) << "level " << c.place << " of " << c.count;
    EXPECT_EQ(l.firstIdeas, c.firstIdeas) << "level " << c.place << " of " << c.count;
  }
}

// The curve's limits on a sample of the pack (its first, middle and last level, of whichever
// kind, and its first dog level), every family of tries: random strokes, a person's first ideas
// and the level's careless try stay under what each level's place allows, and every family is
// played on every level.
TEST(LevelProbeTest, ASampleOfThePackKeepsTheCurvesLimits) {
  INKFALL_SKIP_UNDER_NODE("starts the level probe and its workers as processes");
  const int size = testsupport::PackSize();
  const std::string dog = testsupport::FirstDogLevel();
  ASSERT_GT(size, 3);
  ASSERT_FALSE(dog.empty());
  std::vector<std::string> sample = {"1", std::to_string((size + 1) / 2), std::to_string(size)};
  if (std::find(sample.begin(), sample.end(), dog) == sample.end()) sample.push_back(dog);
  std::string args;
  for (const auto& level : sample) args += " " + level;
  int status = -1;
  const std::string out =
      Probe("--check --strokes 3 --jobs 2 --seed 3 --family all" + args, status);
  EXPECT_EQ(status, 0) << out;
  std::istringstream lines(out);
  std::string line;
  std::map<std::string, size_t> levelsPerFamily;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string level, kind, family;
    int tries = -1, wins = -1;
    if (words >> level >> kind >> family >> tries >> wins && tries == 3) ++levelsPerFamily[family];
  }
  EXPECT_EQ(levelsPerFamily.size(), 9u) << out;
  for (const auto& [family, levels] : levelsPerFamily) EXPECT_EQ(levels, sample.size()) << family;
}

TEST(LevelProbeTest, RefusesWhatIsNoLevel) {
  INKFALL_SKIP_UNDER_NODE("starts the level probe and its workers as processes");
  int status = 0;
  const std::string out = Probe("MainMenu", status);
  EXPECT_NE(status, 0);
  EXPECT_NE(out.find("no level number"), std::string::npos) << out;
}

}  // namespace
