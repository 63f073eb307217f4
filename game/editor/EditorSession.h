#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Engine;
}

namespace game {

// What the editor keeps across test play (and the play of a saved level), on an object that
// outlives scene loads: the layout being edited, and once test play is won, the winning strokes
// (the level's proof). Test play ends when its level is left (back, home): the editor then opens
// again on the same layout.
class EditorSession : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<EditorSession>&) {}
  // The run's session, made on first use.
  static EditorSession& Of(engine::Engine& engine);

  void Update() override;

  // Starts test play of `scene` (loaded at the end of this frame) for the layout `saved`.
  void BeginTest(const nlohmann::json& saved, const nlohmann::json& scene);
  bool testing() const { return testing_; }
  // Plays one of the player's saved levels; its stars go under its own key, and leaving it
  // returns to the My levels page.
  void BeginPlay(const std::string& id, const nlohmann::json& scene);
  // Opens the editor on a saved layout.
  void Edit(const nlohmann::json& layout);

  // The layout last tested, and its proof once won; cleared when the layout changes.
  nlohmann::json saved;
  std::string proof;
  int stars = 0;
  bool HasLayout() const { return !saved.is_null(); }
  bool ProvenFor(const nlohmann::json& layout) const { return !proof.empty() && layout == saved; }

 private:
  std::string ProofSince(int64_t first, int64_t last) const;

  bool testing_ = false;
  std::string playing_;  // the id of the saved level in play
  int64_t firstFrame_ = 0;
};

}  // namespace game
