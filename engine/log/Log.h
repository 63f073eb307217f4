#pragma once
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Most detailed first: a threshold shows its own level and every one after it.
enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// One line per message. Several of the game's messages are part of its behaviour, so a run
// keeps its recent lines at every level and tests (and the state dump) can read them back; the
// terminal shows only lines at or above the chosen level (warnings and errors unless asked), and
// the run's log file also keeps info lines, for a bug report.
class Log {
 public:
  static void debug(std::string_view text);
  static void info(std::string_view text);
  static void warning(std::string_view text);
  static void error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);
  // A warning written only the first time `key` is seen since the last Clear(): for values
  // refused every frame (a bad force from code), which would otherwise fill the log.
  static void WarnOnce(std::string_view key, std::string_view text);

  // The most recent lines (at most kKeptLines) written since the last Clear().
  static const std::deque<LogLine>& Lines();
  static void Clear();
  // Tests silence stderr; lines are still kept.
  static void SetEcho(bool echo);
  static bool Contains(std::string_view text);
  static int Count(std::string_view text);

  // The least severe level shown on the terminal (and, when below info, in the file).
  static void SetLevel(LogLevel level);
  static LogLevel Level();

  // Starts this run's log file at `file`: the previous runs' files move aside as file.1, file.2
  // and so on (kKeptRuns of them), and past kMaxFileBytes this run writes no more to it.
  // The file starts with `header` (which run, from where): only there, not among the kept lines,
  // so a dump never depends on the machine. False (and a warning) when the file cannot be made;
  // the run goes on without it.
  static bool OpenFile(const std::filesystem::path& file, std::string_view header = {});
  static void CloseFile();

  static constexpr size_t kKeptLines = 20000;
  static constexpr int kKeptRuns = 3;
  static constexpr size_t kMaxFileBytes = 2 * 1024 * 1024;
};

const char* LogLevelName(LogLevel level);
// "error", "warning", "info" or "debug"; nothing for any other word.
std::optional<LogLevel> ParseLogLevel(std::string_view name);

}  // namespace engine
