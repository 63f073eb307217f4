#pragma once
// Fresh, empty temporary folders for tests. Names carry a random part besides the pid: in
// WebAssembly every process has the same pid, and ctest runs test processes side by side.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

namespace testsupport {

// Creates the folder; empty path when none could be made.
inline std::filesystem::path FreshTempDir(const std::string& label) {
  std::random_device random;
  std::error_code ec;
  const auto base = std::filesystem::temp_directory_path(ec);
  if (ec) return {};
  for (int attempt = 0; attempt < 100; ++attempt) {
    char tag[16];
    std::snprintf(tag, sizeof tag, "%08x", static_cast<unsigned>(random()));
    auto dir = base / ("inkfall-" + label + "-" + std::to_string(::getpid()) + "-" + tag);
    if (std::filesystem::create_directories(dir, ec)) return dir;  // false: someone else's
    if (ec) return {};
  }
  return {};
}

}  // namespace testsupport
