// `inkfall --record` writes a solution the scenario tests accept: a replay of the run with the
// stars it won, which plays back to the same win.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/WebSkip.h"

namespace {

namespace fs = std::filesystem;

int RunHeadless(const std::string& args, const fs::path& dir) {
  fs::create_directories(dir);
  const std::string cmd = std::string("'") + INKFALL_BINARY + "' --headless --data-dir '" +
                          dir.string() + "' " + args + " 2> '" + (dir / "stderr.txt").string() +
                          "'";
  return std::system(cmd.c_str());
}

TEST(Record, ARecordedWinCarriesItsStarsAndPlaysBackTheSame) {
  INKFALL_SKIP_UNDER_NODE("starts the game as a child process");
  const fs::path dir = fs::temp_directory_path() / ("inkfall-record-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path recorded = dir / "1.replay";
  // The shipped solution stands in for a player's hand.
  ASSERT_EQ(RunHeadless("--scene 1 --frames 700 --replay '" + std::string(INKFALL_CONTENT_DIR) +
                            "/solutions/1.replay' --record '" + recorded.string() + "'",
                        dir / "first"),
            0);
  std::ifstream in(recorded);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str().rfind("inkfall-replay 1\n# stars 3\n", 0), 0u) << text.str().substr(0, 80);

  const fs::path dump = dir / "dump.json";
  ASSERT_EQ(RunHeadless("--scene 1 --frames 700 --replay '" + recorded.string() + "' --dump '" +
                            dump.string() + "'",
                        dir / "second"),
            0);
  const auto state = nlohmann::json::parse(std::ifstream(dump));
  EXPECT_EQ(state["store"].value("Star1", -1), 3);

  // A run that wins nothing says so and writes no stars.
  const fs::path idle = dir / "idle.replay";
  ASSERT_EQ(RunHeadless("--scene 1 --frames 30 --record '" + idle.string() + "'", dir / "idle"), 0);
  std::ifstream idleIn(idle);
  std::string first, second;
  std::getline(idleIn, first);
  std::getline(idleIn, second);
  EXPECT_EQ(first, "inkfall-replay 1");
  EXPECT_EQ(second.rfind("# stars", 0), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
