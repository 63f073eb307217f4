#include "engine/store/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace {

// Unset and empty mean the same thing, as the XDG rules say.
const char* NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return (value != nullptr && value[0] != '\0') ? value : nullptr;
}

std::filesystem::path HomeDir() {
  if (const char* home = NonEmptyEnv("HOME")) return home;
  // Started without HOME (some service managers do that): ask the password database.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && found->pw_dir[0] != '\0') {
    return found->pw_dir;
  }
  return {};
}

}  // namespace

std::filesystem::path DefaultDataDir() {
  if (const char* dir = NonEmptyEnv("INKFALL_DATA_DIR")) return dir;
  // XDG only counts absolute paths; a relative one is ignored.
  if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    return std::filesystem::path(xdg) / "inkfall";
  }
  const std::filesystem::path home = HomeDir();
  if (home.empty()) return std::filesystem::path("inkfall-data");
  return home / ".local" / "share" / "inkfall";
}

std::filesystem::path ProgressFile(const std::filesystem::path& dataDir) {
  return dataDir / "progress.sqlite";
}

}  // namespace engine
