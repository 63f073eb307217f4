/*
 * Sends each message to three places: a bounded list in memory, stderr and an optional log file.
 * The level helpers and WarnOnce all go through Write, which shortens long text, keeps the line,
 * echoes it if the threshold allows and passes it to ToFile. All of them share the one LogState
 * returned by State. OpenFile moves older files aside before starting a new one, and a run without
 * a file still logs to the other two.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <memory>
#include <set>
#include <system_error>

namespace engine {
namespace {
struct FileCloser {
  // unique_ptr calls this only for a non-null pointer, so fclose never receives null.
  void operator()(std::FILE* f) const { std::fclose(f); }
};
// The log is one of the engine's few services: a process-wide sink, like stderr itself.
struct LogState {
  std::deque<LogLine> lines;
  bool echo = true;
  LogLevel level = LogLevel::Warning;
  // The transparent comparison lets a string_view be looked up without building a string.
  std::set<std::string, std::less<>> warnedKeys;
  std::unique_ptr<std::FILE, FileCloser> file;
  size_t fileBytes = 0;
  bool fileFull = false;
};
// Past this many distinct keys even first warnings stop: the log must stay bounded.
constexpr size_t kMaxWarnedKeys = 1000;
constexpr size_t kMaxLine = 2000;
// Built on first call, so logging works even from another file's static initialisers.
LogState& State() {
  static LogState state;
  return state;
}

bool Shows(LogLevel threshold, LogLevel level) {
  return static_cast<int>(level) >= static_cast<int>(threshold);
}

void ToFile(LogState& s, LogLevel level, std::string_view text) {
  if (!s.file || s.fileFull) return;
  // A threshold of Warning or Error still lets info lines into the file; a threshold of Debug lets
  // debug lines in as well.
  const LogLevel fileLevel = Shows(LogLevel::Info, s.level) ? LogLevel::Info : s.level;
  if (!Shows(fileLevel, level)) return;
  // The 12 covers the longest decoration, "[warning] " plus a newline, which is 11, so the count
  // never falls below what is written.
  const size_t bytes = text.size() + 12;
  if (s.fileBytes + bytes > Log::kMaxFileBytes) {
    std::fputs("[info] log file full: later lines of this run are not kept here\n", s.file.get());
    // The first line that does not fit closes the file to later ones, even shorter ones that
    // would.
    s.fileFull = true;
  } else {
    std::fprintf(s.file.get(), "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                 text.data());
    s.fileBytes += bytes;
  }
  // A crash must not take the last lines with it.
  std::fflush(s.file.get());
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

std::optional<LogLevel> ParseLogLevel(std::string_view name) {
  for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
    if (name == LogLevelName(l)) return l;
  return std::nullopt;
}

void Log::Write(LogLevel level, std::string_view text) {
  // A line quoting content (an object's name, a state name) stays readable however long that is.
  if (text.size() > kMaxLine) {
    // Leaves room for the dots, then steps back over UTF-8 continuation bytes so no character is
    // split. A three-byte character starting at 1995 moves the cut from 1997 to 1995.
    size_t end = kMaxLine - 3;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    // The shortened text is at most 2000 bytes, so this recursion goes one level deep.
    Write(level, std::string(text.substr(0, end)) + "...");
    return;
  }
  auto& s = State();
  if (s.lines.size() >= kKeptLines) s.lines.pop_front();
  // Kept whatever the threshold or echo setting, which is what lets Count find lines the terminal
  // never showed.
  s.lines.push_back({level, std::string(text)});
  if (s.echo && Shows(s.level, level)) {
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                 text.data());
  }
  ToFile(s, level, text);
}
void Log::WarnOnce(std::string_view key, std::string_view text) {
  auto& s = State();
  // The key alone decides: a second call with the same key and different text writes nothing.
  if (s.warnedKeys.size() >= kMaxWarnedKeys || s.warnedKeys.count(key)) return;
  s.warnedKeys.emplace(key);
  Write(LogLevel::Warning, text);
}
void Log::debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { Write(LogLevel::Error, text); }
const std::deque<LogLine>& Log::Lines() { return State().lines; }
// Forgetting the keys lets each warning appear once more. The level, echo setting and open file
// stay as they are.
void Log::Clear() {
  State().lines.clear();
  State().warnedKeys.clear();
}
void Log::SetEcho(bool echo) { State().echo = echo; }
bool Log::Contains(std::string_view text) { return Count(text) > 0; }
// Matches whole lines only, so a message that Write shortened is not found by its full text.
int Log::Count(std::string_view text) {
  int n = 0;
  for (const auto& l : State().lines)
    if (l.text == text) ++n;
  return n;
}
void Log::SetLevel(LogLevel level) { State().level = level; }
LogLevel Log::Level() { return State().level; }

bool Log::OpenFile(const std::filesystem::path& file, std::string_view header) {
  namespace fs = std::filesystem;
  CloseFile();
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  // Oldest first, so each older run moves one place down and the oldest kept one is replaced.
  auto aside = [&](int n) { return fs::path(file.string() + "." + std::to_string(n)); };
  // With three kept runs, .2 becomes .3, then .1 becomes .2, and the last run's file becomes .1
  // below.
  for (int n = kKeptRuns - 1; n >= 1; --n)
    if (fs::exists(aside(n), ec)) fs::rename(aside(n), aside(n + 1), ec);
  if (kKeptRuns > 0 && fs::exists(file, ec)) fs::rename(file, aside(1), ec);
  auto& s = State();
  s.file.reset(std::fopen(file.c_str(), "w"));
  s.fileBytes = 0;
  s.fileFull = false;
  if (!s.file) {
    // Safe to log from here: the file pointer is null, so ToFile returns at once.
    warning("no log file: cannot write " + file.string());
    return false;
  }
  if (!header.empty()) {
    std::fprintf(s.file.get(), "# %.*s\n", static_cast<int>(header.size()), header.data());
    s.fileBytes += header.size() + 3;
  }
  return true;
}

void Log::CloseFile() { State().file.reset(); }

}  // namespace engine
