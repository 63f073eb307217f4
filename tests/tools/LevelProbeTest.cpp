// The difficulty probe on two shipped levels with a few strokes each, in two worker processes:
// it must play them all and print one table row per level, the same on a second run.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "tests/support/PackLevels.h"
#include "tests/support/WebSkip.h"

namespace {

std::string Probe(const std::string& args, int& status) {
  const std::string cmd = std::string(INKFALL_LEVELPROBE) + " " + args + " 2>&1";
  std::string out;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 512> buffer;
  while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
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

// The curve's limits on a sample of the water levels (the first, the middle and the last one),
// every family of tries: random strokes, a person's first ideas and the level's careless try
// stay under what each level's place allows, and every family is played on every level.
TEST(LevelProbeTest, WaterLevelsKeepTheCurvesLimitsOnASample) {
  INKFALL_SKIP_UNDER_NODE("starts the level probe and its workers as processes");
  const std::string dog = testsupport::FirstDogLevel();
  ASSERT_FALSE(dog.empty());
  const int lastWater = std::stoi(dog) - 1;
  const std::string sample =
      "1 " + std::to_string((lastWater + 1) / 2) + " " + std::to_string(lastWater);
  int status = -1;
  const std::string out =
      Probe("--check --strokes 3 --jobs 2 --seed 3 --family all " + sample, status);
  EXPECT_EQ(status, 0) << out;
  std::istringstream lines(out);
  std::string line;
  std::map<std::string, int> levelsPerFamily;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string level, kind, family;
    int tries = -1, wins = -1;
    if (words >> level >> kind >> family >> tries >> wins && tries == 3) ++levelsPerFamily[family];
  }
  EXPECT_EQ(levelsPerFamily.size(), 9u) << out;
  for (const auto& [family, levels] : levelsPerFamily) EXPECT_EQ(levels, 3) << family;
}

TEST(LevelProbeTest, RefusesWhatIsNoLevel) {
  INKFALL_SKIP_UNDER_NODE("starts the level probe and its workers as processes");
  int status = 0;
  const std::string out = Probe("MainMenu", status);
  EXPECT_NE(status, 0);
  EXPECT_NE(out.find("no level number"), std::string::npos) << out;
}

}  // namespace
