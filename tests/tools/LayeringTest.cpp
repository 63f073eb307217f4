// The layers only point down: the engine never includes the game, only the SDL backend includes
// SDL, and the engine's core knows nothing of scene files. Read from the sources' own #include
// lines, so a new include across a layer fails here instead of in review.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/WebSkip.h"

namespace {

namespace fs = std::filesystem;

struct Rule {
  const char* folder;     // sources under this folder (from the project root) ...
  const char* forbidden;  // ... may not include a header matching this
  const char* except;     // unless they sit under this folder (empty: no exception)
};

bool StartsWith(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

TEST(Layering, IncludesPointDownOnly) {
  INKFALL_SKIP_UNDER_NODE("reads the source tree");
  const fs::path root = fs::path(INKFALL_TEST_DIR) / "..";
  const Rule rules[] = {
      {"engine", R"(^game/)", ""},
      {"engine", R"(^SDL)", "engine/platform/sdl"},
      {"game", R"(^SDL)", ""},
      {"engine/core", R"(^engine/scenefile/)", ""},
  };
  const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  std::vector<std::string> broken;
  int files = 0;
  for (const char* top : {"engine", "game"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".inl")) continue;
      ++files;
      const std::string rel = fs::relative(entry.path(), root).generic_string();
      std::ifstream in(entry.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string header = m[1];
        for (const Rule& r : rules) {
          if (!StartsWith(rel, std::string(r.folder) + "/")) continue;
          if (*r.except && StartsWith(rel, std::string(r.except) + "/")) continue;
          if (std::regex_search(header, std::regex(r.forbidden)))
            broken.push_back(rel + ":" + std::to_string(n) + " includes " + header);
        }
      }
    }
  }
  EXPECT_GT(files, 100) << "the source tree was not found at " << root;
  for (const auto& b : broken) ADD_FAILURE() << b;
}

}  // namespace
