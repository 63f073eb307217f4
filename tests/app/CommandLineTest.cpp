// The game as a player or a packager starts it: quiet by default, its version, its log file,
// content found beside the executable, and a clear refusal when content or a display is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/support/TempDir.h"
#include "tests/support/WebSkip.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Outcome {
  int exitCode = -1;
  std::string out, err;
};

// Runs `binary` from the root folder with `env` (shell assignments) before it.
Outcome Start(const fs::path& dir, const std::string& env, const std::string& args,
              const fs::path& binary = INKFALL_BINARY) {
  const std::string cmd = "cd / && env -u INKFALL_LOG -u INKFALL_CONTENT_DIR " + env + " '" +
                          binary.string() + "' --data-dir '" + (dir / "data").string() + "' " +
                          args + " > '" + (dir / "out.txt").string() + "' 2> '" +
                          (dir / "err.txt").string() + "'";
  Outcome r;
  const int status = std::system(cmd.c_str());
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadFile(dir / "out.txt");
  r.err = ReadFile(dir / "err.txt");
  return r;
}

const std::string kLevelOne =
    "--headless --scene 1 --replay '" + std::string(INKFALL_CONTENT_DIR) + "/solutions/1.replay'";

class CommandLine : public testing::Test {
 protected:
  void SetUp() override {
    INKFALL_SKIP_UNDER_NODE("starts the game as a child process");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override {
    if (!dir_.empty() && !HasFailure()) fs::remove_all(dir_);
  }
  fs::path dir_ = testsupport::FreshTempDir("cli");
};

TEST_F(CommandLine, ASolutionRunIsSilentByDefaultAndTheLevelShowsTheDiagnosticLines) {
  struct Case {
    const char* env;
    const char* args;
    bool diagnostics;  // "hit0" and the pressed collider's name on the terminal
  };
  const Case cases[] = {
      {"", "", false},
      {"INKFALL_LOG=error", "", false},
      {"INKFALL_LOG=debug", "", true},
      {"", "--log-level debug", true},
      {"INKFALL_LOG=debug", "--log-level warning", false},  // the option wins
  };
  for (const Case& c : cases) {
    const Outcome r = Start(dir_, c.env, kLevelOne + " " + c.args);
    const std::string what = std::string(c.env) + " " + c.args;
    EXPECT_EQ(r.exitCode, 0) << what << "\n" << r.err;
    if (c.diagnostics) {
      EXPECT_NE(r.err.find("[debug] hit0\n"), std::string::npos) << what;
      EXPECT_NE(r.err.find("[debug] DragArea\n"), std::string::npos) << what;
    } else {
      EXPECT_EQ(r.err, "") << what;
    }
  }
  // Each run left its log; the one before moved aside.
  const fs::path log = dir_ / "data" / "logs" / "inkfall.log";
  EXPECT_TRUE(ReadFile(log).starts_with("# inkfall ")) << ReadFile(log);
  EXPECT_TRUE(fs::exists(log.string() + ".1"));
}

TEST_F(CommandLine, VersionAndBadLevelWords) {
  const Outcome version = Start(dir_, "", "--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_TRUE(std::regex_match(version.out, std::regex("inkfall [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << version.out;
  // The main menu shows it small.
  const std::string shown = "\"v" + version.out.substr(8, version.out.size() - 9) + "\"";
  ASSERT_EQ(
      Start(dir_, "",
            "--headless --scene MainMenu --frames 2 --dump '" + (dir_ / "menu.json").string() + "'")
          .exitCode,
      0);
  EXPECT_NE(ReadFile(dir_ / "menu.json").find(shown), std::string::npos) << shown;
  const Outcome bad = Start(dir_, "", "--log-level loud --headless --frames 1");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("--log-level must be error, warning, info or debug"), std::string::npos);
  // A wrong word in the environment is not the player's typing: one warning, then the run.
  const Outcome env = Start(dir_, "INKFALL_LOG=loud", "--headless --frames 1");
  EXPECT_EQ(env.exitCode, 0);
  EXPECT_NE(env.err.find("[warning] INKFALL_LOG must be"), std::string::npos) << env.err;
}

TEST_F(CommandLine, AMovedTreeFindsItsContentBesideTheExecutable) {
  // The installed layout: bin/inkfall and share/inkfall/content.
  fs::create_directories(dir_ / "tree" / "bin");
  fs::create_directories(dir_ / "tree" / "share" / "inkfall");
  fs::copy_file(INKFALL_BINARY, dir_ / "tree" / "bin" / "inkfall");
  fs::create_directory_symlink(INKFALL_CONTENT_DIR,
                               dir_ / "tree" / "share" / "inkfall" / "content");
  const Outcome r = Start(dir_, "", kLevelOne, dir_ / "tree" / "bin" / "inkfall");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string log = ReadFile(dir_ / "data" / "logs" / "inkfall.log");
  EXPECT_NE(log.find("content from " + (dir_ / "tree" / "share" / "inkfall" / "content").string()),
            std::string::npos)
      << log;
}

TEST_F(CommandLine, MissingContentOrDisplayEndsWithAClearMessage) {
  const Outcome noContent = Start(dir_, "INKFALL_CONTENT_DIR=/no/such/content", "--headless");
  EXPECT_EQ(noContent.exitCode, 1);
  EXPECT_NE(noContent.err.find("no game content at /no/such/content"), std::string::npos)
      << noContent.err;
  // No display server: neither a named driver that cannot start nor SDL's invisible fallback.
  // The display libraries leak on a failed start; that is not ours to report.
  for (const char* env :
       {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0",
        "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0"}) {
    const Outcome r = Start(dir_, env, "--frames 5");
    EXPECT_EQ(r.exitCode, 1) << env;
    EXPECT_NE(r.err.find("cannot open a window: no display could be opened"), std::string::npos)
        << env << "\n"
        << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos);
    EXPECT_NE(r.err.find("SDL_VIDEODRIVER"), std::string::npos);
  }
}

}  // namespace
