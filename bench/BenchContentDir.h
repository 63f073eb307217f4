#pragma once
// A content folder for one benchmark scene: the game's templates, sprites, sounds and materials
// linked in beside the scene, which is the only entry of its build list.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

class BenchContentDir {
 public:
  BenchContentDir(const std::string& scene, const nlohmann::json& tree) {
    dir = std::filesystem::temp_directory_path() /
          ("inkfall-bench-" + scene + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    const std::filesystem::path real = INKFALL_CONTENT_DIR;
    for (const auto& entry : std::filesystem::directory_iterator(real)) {
      const std::string name = entry.path().filename().string();
      if (name == "scenes" || name == "solutions" || name == "build.json") continue;
      std::filesystem::create_symlink(entry.path(), dir / name);
    }
    std::ofstream(dir / "build.json") << R"({"scenes":[")" << scene << R"("]})";
    std::ofstream(dir / "scenes" / (scene + ".json")) << tree.dump(1);
  }
  ~BenchContentDir() { std::filesystem::remove_all(dir); }
  BenchContentDir(const BenchContentDir&) = delete;
  BenchContentDir& operator=(const BenchContentDir&) = delete;

  std::filesystem::path dir;
};
