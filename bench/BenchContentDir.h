#pragma once
// A content folder for one benchmark scene: the game's templates, sprites, sounds and materials
// linked in beside the scene, which is the only entry of its build list.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/ReplaySource.h"
#include "engine/render/Camera.h"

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

// A fixed box of the bench level (tagged an obstacle) drawn as a stretched wooden plank.
inline nlohmann::json BenchBox(const std::string& name, glm::vec2 at, glm::vec2 size,
                               const char* sprite = "wood_plank") {
  return {{"name", name},
          {"tag", "OBS"},
          {"position", {at.x, at.y, 0}},
          {"components", {{{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}}}},
          {"children",
           {{{"name", "Wood"},
             {"scale", {size.x / 2.0f, size.y / 0.34f}},
             {"components",
              {{{"type", "SpriteRenderer"}, {"sprite", sprite}, {"sortingOrder", 2}}}}}}}};
}

// The draw zone over the whole play area below the HUD, as the levels have it.
inline nlohmann::json BenchDragArea() {
  return {
      {"name", "DragArea"},
      {"position", {0.0, -0.9, 0}},
      {"components", {{{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {10.8, 17.4}}}}}};
}

// A bench scene: the main camera, the paper background and the level.
inline nlohmann::json BenchScene(const std::string& name, nlohmann::json level) {
  return {
      {"name", name},
      {"objects",
       {{{"name", "Main Camera"},
         {"tag", "MainCamera"},
         {"position", {0, 0, -10}},
         {"components",
          {{{"type", "Camera"}, {"orthographicSize", 9.6}, {"backgroundColor", "#f4efe4"}},
           {{"type", "AudioSource"}, {"clip", "chime"}, {"loop", false}, {"playOnAwake", false}}}}},
        {{"name", "Background"},
         {"components",
          {{{"type", "SpriteRenderer"}, {"sprite", "background"}, {"sortingOrder", -100}}}}},
        std::move(level)}}};
}

// Feeds a bench's strokes to the engine as a replay on its screen, through its main camera.
inline void FeedReplay(engine::Engine& e, const std::string& text, const std::string& name) {
  auto replay = engine::ReplaySource::FromText(text, name);
  replay->SetScreenSize({e.screen().width, e.screen().height});
  replay->SetWorldToScreen(engine::Camera::MainWorldToScreen(e));
  e.SetInputSource(std::move(replay));
}
