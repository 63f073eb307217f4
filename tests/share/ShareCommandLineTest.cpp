// `inkfall --export` and `--import` as a player runs them: a shipped level's code imports as a
// proven level of theirs, which exports again; a damaged code changes nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/TempDir.h"
#include "tests/support/WebSkip.h"

namespace {

namespace fs = std::filesystem;

// Runs the game with `args`; returns its exit status, its output in `out`.
int RunGame(const fs::path& dir, const std::string& args, std::string& out) {
  const fs::path stdoutFile = dir / "out.txt";
  const std::string cmd = std::string("'") + INKFALL_BINARY + "' --data-dir '" +
                          (dir / "data").string() + "' " + args + " > '" + stdoutFile.string() +
                          "' 2> '" + (dir / "err.txt").string() + "'";
  const int status = std::system(cmd.c_str());
  std::ifstream in(stdoutFile);
  std::stringstream text;
  text << in.rdbuf();
  out = text.str();
  return status;
}

TEST(ShareCommandLine, ExportImportExport) {
  INKFALL_SKIP_UNDER_NODE("starts the game as a child process");
  const fs::path dir = testsupport::FreshTempDir("share-cli");
  ASSERT_FALSE(dir.empty());
  std::string code, added, again;
  ASSERT_EQ(RunGame(dir, "--export 2", code), 0);
  while (!code.empty() && code.back() == '\n') code.pop_back();
  ASSERT_EQ(
      code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
      std::string::npos);

  // A link holding the code imports as well as the bare code.
  ASSERT_EQ(
      RunGame(dir, "--import 'https://example.invalid/inkfall.html#level=" + code + "'", added), 0);
  EXPECT_NE(added.find("(proven"), std::string::npos) << added;
  const std::string id = added.substr(12, added.find(' ', 12) - 12);
  EXPECT_TRUE(fs::exists(dir / "data" / "levels" / (id + ".json"))) << added;
  ASSERT_EQ(RunGame(dir, "--export " + id, again), 0);
  EXPECT_EQ(again, code + "\n");

  std::string refused;
  const fs::path other = dir / "other";
  fs::create_directories(other);
  EXPECT_NE(RunGame(other, "--import '" + code.substr(0, code.size() / 2) + "'", refused), 0);
  EXPECT_FALSE(fs::exists(other / "data" / "levels"));
  EXPECT_NE(RunGame(other, "--export 99", refused), 0);
  EXPECT_NE(RunGame(other, "--export ../../etc", refused), 0);
  fs::remove_all(dir);
}

// A shared link opens straight into its level, not saved until the player asks; a broken one
// starts the game as usual.
TEST(ShareCommandLine, OpenCodeStartsInTheLevel) {
  INKFALL_SKIP_UNDER_NODE("starts the game as a child process");
  const fs::path dir = testsupport::FreshTempDir("share-open");
  ASSERT_FALSE(dir.empty());
  std::string code, out;
  ASSERT_EQ(RunGame(dir, "--export 3", code), 0);
  while (!code.empty() && code.back() == '\n') code.pop_back();
  const fs::path dump = dir / "dump.json";
  ASSERT_EQ(RunGame(dir,
                    "--headless --frames 10 --open-code '#level=" + code + "' --dump '" +
                        dump.string() + "'",
                    out),
            0);
  const auto state = nlohmann::json::parse(std::ifstream(dump));
  EXPECT_EQ(state.value("scene", ""), "SharedLevel");
  EXPECT_FALSE(fs::exists(dir / "data" / "levels"));

  ASSERT_EQ(
      RunGame(dir, "--headless --frames 10 --open-code Abroken --dump '" + dump.string() + "'",
              out),
      0);
  const std::string started = nlohmann::json::parse(std::ifstream(dump)).value("scene", "");
  EXPECT_TRUE(started == "Startup" || started == "MainMenu") << started;
  fs::remove_all(dir);
}

}  // namespace
