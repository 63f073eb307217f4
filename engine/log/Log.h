#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// One line per message to stderr. Several of the game's messages are part of its behaviour,
// so a run keeps its lines and tests (and the state dump) can read them back.
class Log {
 public:
  static void info(std::string_view text);
  static void warning(std::string_view text);
  static void error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);
  // A warning written only the first time `key` is seen since the last Clear(): for values
  // refused every frame (a bad force from code), which would otherwise fill the log.
  static void WarnOnce(std::string_view key, std::string_view text);

  // Lines written since the last Clear().
  static const std::vector<LogLine>& Lines();
  static void Clear();
  // Tests silence stderr; lines are still kept.
  static void SetEcho(bool echo);
  static bool Contains(std::string_view text);
  static int Count(std::string_view text);
};

const char* LogLevelName(LogLevel level);

}  // namespace engine
