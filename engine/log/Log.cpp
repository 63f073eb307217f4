#include "engine/log/Log.h"

#include <cstdio>
#include <set>

namespace engine {
namespace {
// The log is one of the engine's few services: a process-wide sink, like stderr itself.
struct LogState {
  std::vector<LogLine> lines;
  bool echo = true;
  std::set<std::string, std::less<>> warnedKeys;
};
// Past this many distinct keys even first warnings stop: the log must stay bounded.
constexpr size_t kMaxWarnedKeys = 1000;
constexpr size_t kMaxLine = 2000;
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
  // A line quoting content (an object's name, a state name) stays readable however long that is.
  if (text.size() > kMaxLine) {
    size_t end = kMaxLine - 3;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    Write(level, std::string(text.substr(0, end)) + "...");
    return;
  }
  auto& s = State();
  s.lines.push_back({level, std::string(text)});
  if (s.echo) {
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                 text.data());
  }
}
void Log::WarnOnce(std::string_view key, std::string_view text) {
  auto& s = State();
  if (s.warnedKeys.size() >= kMaxWarnedKeys || s.warnedKeys.count(key)) return;
  s.warnedKeys.emplace(key);
  Write(LogLevel::Warning, text);
}
void Log::info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { Write(LogLevel::Error, text); }
const std::vector<LogLine>& Log::Lines() { return State().lines; }
void Log::Clear() {
  State().lines.clear();
  State().warnedKeys.clear();
}
void Log::SetEcho(bool echo) { State().echo = echo; }
bool Log::Contains(std::string_view text) { return Count(text) > 0; }
int Log::Count(std::string_view text) {
  int n = 0;
  for (const auto& l : State().lines)
    if (l.text == text) ++n;
  return n;
}

}  // namespace engine
