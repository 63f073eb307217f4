#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "game/share/SharedLevel.h"

namespace engine {
class Engine;
}

namespace game {

class GameManager;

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

  // Starts test play of `scene` (loaded at the end of this frame) for the layout `saved`; a dog
  // level is won by `dogs` successes.
  void BeginTest(const nlohmann::json& saved, const nlohmann::json& scene, int32_t dogs);
  bool testing() const { return testing_; }
  // Plays one of the player's saved levels; its stars go under its own key, and leaving it
  // returns to the My levels page. `title` is the caption it plays under.
  void BeginPlay(const std::string& id, const nlohmann::json& scene, int32_t dogs,
                 const std::string& title);
  // Plays a level opened from a link at once, with a button to save it to My levels (saved
  // only when the player asks). One saved already plays as that level.
  void BeginShared(const SharedLevel& level, bool proven);
  // Saves the shared level in play, once; false with the player's message when it cannot be.
  // Stars won before saving go with it.
  bool SaveShared(std::string& message);
  // The id the shared level in play is saved under; empty while it is not.
  const std::string& sharedId() const { return playingId_; }
  // Opens the editor on a saved layout, named `title`.
  void Edit(const nlohmann::json& layout, const std::string& title);
  // Opens the editor on a copy of a level's scene (`title` names it to the player): its
  // pieces become the layout, a new level to start from.
  void EditCopy(const nlohmann::json& scene, bool dogs, const std::string& title);
  // The copy asked for, once: the editor takes it when it opens.
  struct Copy {
    nlohmann::json scene;
    bool dogs = false;
    std::string title;
  };
  std::optional<Copy> TakeCopy();

  // The layout last tested, and its proof once won; cleared when the layout changes.
  nlohmann::json saved;
  std::string proof;
  int stars = 0;
  // The level's name: shown as the caption in test play, given to the level saved.
  std::string title = "My level";
  bool HasLayout() const { return !saved.is_null(); }
  bool ProvenFor(const nlohmann::json& layout) const { return !proof.empty() && layout == saved; }

 private:
  std::string ProofSince(int64_t first, int64_t last) const;
  // Hooks the level in play so its stored result reaches the session.
  void WatchLevel();
  void Won(int32_t stars);
  // The level's caption reads its name, not the scene's.
  void ShowCaption();

  bool testing_ = false;
  std::string playing_;    // the scene name of the saved or shared level in play
  std::string playingId_;  // its id in My levels; empty for a shared level not saved
  std::string caption_;
  std::optional<SharedLevel> shared_;
  bool sharedProven_ = false;
  int32_t sharedStars_ = 0;
  int64_t firstFrame_ = 0;
  engine::Handle<GameManager> watched_;
  std::optional<Copy> copy_;
};

}  // namespace game
