#pragma once
#include <string>

namespace engine {
class Engine;
}  // namespace engine

namespace game {

// The one way out of a scene. A level won moments ago still waits for its result panel; every
// way out (HUD and panel buttons, the back key, a reload) stores that win first (its stars and
// the next level open), so leaving early never loses a win. Outside a level it only loads.
class LevelExit {
 public:
  explicit LevelExit(engine::Engine& engine) : engine_(engine) {}

  // Stores a pending win of the active level; nothing when there is none.
  void CompletePendingWin();
  // The pending win first, then the scene (by name or build index), loaded at the frame's end.
  // False when there is no such scene: the level stays, its win already stored.
  bool To(const std::string& scene);
  bool To(int buildIndex);
  // The pending win first, then the game ends.
  void Quit();

 private:
  engine::Engine& engine_;
};

}  // namespace game
