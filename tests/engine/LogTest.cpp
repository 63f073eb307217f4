// The log's levels: what reaches the terminal and the run's file, what stays in memory, and how
// the file of each run is kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log/Log.h"
#include "tests/support/QuietLog.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Log;
using engine::LogLevel;
namespace fs = std::filesystem;
#ifdef __EMSCRIPTEN__
constexpr bool kCanCaptureStderr = false;  // node's stderr cannot be redirected from inside
#else
constexpr bool kCanCaptureStderr = true;
#endif

// A missing file reads as empty text, so a log that was not written fails the comparison in the
// test and does not throw.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class LogTest : public testing::Test {
 protected:
  // The log is global, so its file, level and lines would carry over into the next test. The file
  // is closed before its folder is removed.
  void TearDown() override {
    Log::CloseFile();
    Log::SetLevel(LogLevel::Warning);
    Log::Clear();
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  void WriteOneOfEach() {
    Log::debug("d");
    Log::info("i");
    Log::warning("w");
    Log::error("e");
  }
  fs::path dir_ = testsupport::FreshTempDir("log");
};

TEST_F(LogTest, TheLevelChoosesWhatTheTerminalAndTheFileShowAndMemoryKeepsAll) {
  struct Case {
    const char* name;
    std::string terminal;  // the levels' first letters, in writing order
    std::string file;
  };
  // The file does not follow the level downwards: at error and warning it still gets info and
  // above, and only debug adds to it. The terminal shows just what the level asks for.
  const Case cases[] = {
      {"error", "e", "iwe"},
      {"warning", "we", "iwe"},
      {"info", "iwe", "iwe"},
      {"debug", "diwe", "diwe"},
  };
  ASSERT_FALSE(dir_.empty());
  Log::SetEcho(true);
  for (const Case& c : cases) {
    const auto level = engine::ParseLogLevel(c.name);
    ASSERT_TRUE(level) << c.name;
    EXPECT_STREQ(engine::LogLevelName(*level), c.name);
    Log::SetLevel(*level);
    Log::Clear();
    const fs::path file = dir_ / (std::string(c.name) + ".log");
    ASSERT_TRUE(Log::OpenFile(file));
    if (kCanCaptureStderr) testing::internal::CaptureStderr();
    WriteOneOfEach();
    const std::string terminal = kCanCaptureStderr ? testing::internal::GetCapturedStderr() : "";
    // Closed before it is read, so that all lines are on disk.
    Log::CloseFile();
    std::string shown, filed;
    // Looks for the end of the level's bracket, the letter and the line end together; a bare "d"
    // would also be found inside the word "debug". Letters are collected in writing order, which
    // gives strings like "iwe" to compare with the table.
    for (const char* letter : {"d", "i", "w", "e"}) {
      if (terminal.find(std::string("] ") + letter + "\n") != std::string::npos) shown += letter;
      if (ReadFile(file).find(std::string("] ") + letter + "\n") != std::string::npos)
        filed += letter;
    }
    if (kCanCaptureStderr) {
      EXPECT_EQ(shown, c.terminal) << c.name;
    }
    EXPECT_EQ(filed, c.file) << c.name;
    EXPECT_EQ(Log::Lines().size(), 4u) << c.name;
  }
  // Level names match exactly: no other case, short form or trailing space.
  for (const char* bad : {"", "Debug", "warn", "verbose", "debug "})
    EXPECT_FALSE(engine::ParseLogLevel(bad)) << '"' << bad << '"';
}

TEST_F(LogTest, MemoryKeepsOnlyTheMostRecentLines) {
  testsupport::QuietLog quiet;
  // Numbers 0 to kKeptLines + 4 go in, five more than fit, so 0 to 4 drop out and 5 becomes the
  // oldest.
  for (size_t i = 0; i < Log::kKeptLines + 5; ++i) Log::debug(std::to_string(i));
  ASSERT_EQ(Log::Lines().size(), Log::kKeptLines);
  EXPECT_EQ(Log::Lines().front().text, "5");
  EXPECT_EQ(Log::Lines().back().text, std::to_string(Log::kKeptLines + 4));
}

TEST_F(LogTest, EachRunStartsAFileAndTheLastFewRunsAreKept) {
  testsupport::QuietLog quiet;
  ASSERT_FALSE(dir_.empty());
  const fs::path file = dir_ / "logs" / "inkfall.log";  // the folder is made when missing
  // Enough runs to push some out. If kKeptRuns were 3, there would be 6 runs: the file holds run
  // 6, .1 to .3 hold runs 5 to 3, and .4 must not exist.
  const int runs = Log::kKeptRuns + 3;
  for (int run = 1; run <= runs; ++run) {
    ASSERT_TRUE(Log::OpenFile(file, "header"));
    Log::warning("run " + std::to_string(run));
  }
  Log::CloseFile();
  // The header is the file's alone: kept lines (and so dumps) never see it.
  EXPECT_FALSE(Log::Contains("header"));
  EXPECT_EQ(ReadFile(file), "# header\n[warning] run " + std::to_string(runs) + "\n");
  for (int n = 1; n <= Log::kKeptRuns; ++n)
    EXPECT_EQ(ReadFile(file.string() + "." + std::to_string(n)),
              "# header\n[warning] run " + std::to_string(runs - n) + "\n");
  EXPECT_FALSE(fs::exists(file.string() + "." + std::to_string(Log::kKeptRuns + 1)));
}

TEST_F(LogTest, ALongRunStopsWritingItsFileAtTheCapAndSaysSo) {
  testsupport::QuietLog quiet;
  ASSERT_FALSE(dir_.empty());
  const fs::path file = dir_ / "inkfall.log";
  ASSERT_TRUE(Log::OpenFile(file));
  const std::string line(1000, 'x');
  // Offers twice what the file may hold, so the cap is passed whatever its value.
  for (size_t written = 0; written < 2 * Log::kMaxFileBytes; written += line.size())
    Log::warning(line);
  Log::CloseFile();
  // The 100 bytes leave room for the closing note, which must be the last thing in the file.
  EXPECT_LE(fs::file_size(file), Log::kMaxFileBytes + 100);
  const std::string text = ReadFile(file);
  EXPECT_TRUE(text.ends_with("log file full: later lines of this run are not kept here\n"));
}

TEST_F(LogTest, AFileThatCannotBeMadeIsOneWarningAndTheRunGoesOn) {
  testsupport::QuietLog quiet;
  ASSERT_FALSE(dir_.empty());
  // A plain file where a folder is needed makes the open fail for any user, while folder
  // permissions would not stop root.
  std::ofstream(dir_ / "plain") << "a file, not a folder";
  EXPECT_FALSE(Log::OpenFile(dir_ / "plain" / "inkfall.log"));
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_EQ(Log::Lines()[0].level, LogLevel::Warning);
  Log::error("still kept");
  EXPECT_TRUE(Log::Contains("still kept"));
}

}  // namespace
