/*
 * Carries what must last between the editor and the levels played from it: which level is on, the
 * layout under test and the strokes that won it. The Begin methods set that state and ask for a
 * scene load; Update then follows the active scene, hooks its GameManager and, once the level has
 * been left, sends the player to the editor or to My levels. Won files a result as stored stars,
 * stars waiting for a save, or a proof. It chooses by playing_, playingId_ and testing_, so those
 * three have to agree.
 */
#include "game/editor/EditorSession.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/core/Vocabulary.h"
#include "game/level/GameManager.h"
#include "game/level/LevelExit.h"
#include "game/share/LevelLibrary.h"
#include "game/ui/LevelCaption.h"

namespace game {
namespace {

// The player's levels have no number to look their dog count up by: they carry it.
nlohmann::json WithDogCount(nlohmann::json scene, int32_t dogs) {
  // With a count of 0 or less the scene comes back unchanged, without the extra object.
  if (dogs <= 0 || !scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
    return scene;
  scene["objects"].push_back(
      {{"name", SceneTypes::LevelDogs},
       {"components", {{{"type", SceneTypes::LevelDogs}, {SceneTypes::LevelDogsCount, dogs}}}}});
  return scene;
}

// A shared level not saved yet plays with a button that saves it.
nlohmann::json WithSaveButton(nlohmann::json scene) {
  if (scene.is_object() && scene.contains("objects") && scene["objects"].is_array())
    scene["objects"].push_back({{"include", Templates::SaveSharedLevel}});
  return scene;
}

}  // namespace

// Looks for a session before making one, so later calls return the same object. It is kept across
// loads, since the layout would otherwise go with the editor's scene.
EditorSession& EditorSession::Of(engine::Engine& engine) {
  if (auto* session = engine.FindObjectOfType<EditorSession>()) return *session;
  engine::GameObject& holder = engine.CreateObject("EditorSession");
  engine.DontDestroyOnLoad(holder);
  return holder.AddComponent<EditorSession>();
}

void EditorSession::BeginTest(const nlohmann::json& layout, const nlohmann::json& scene,
                              int32_t dogs) {
  // This comparison has to come before saved is overwritten. Testing the same layout again keeps
  // its proof and stars; a changed one loses both.
  if (layout != saved) {
    proof.clear();
    stars = 0;
  }
  saved = layout;
  testing_ = true;
  caption_ = title;
  // The level loads at the end of this frame; its first frame is the next one.
  firstFrame_ = engine().time().frameCount + 1;
  // ProofSince reads the recorded input after a win, so recording is turned on before the level's
  // first frame.
  engine().input().SetRecording(true);
  engine().LoadSceneJsonLater(WithDogCount(scene, dogs), Scenes::EditorTest, "your level");
}

void EditorSession::BeginPlay(const std::string& id, const nlohmann::json& scene, int32_t dogs,
                              const std::string& title) {
  // playing_ is the scene name Update compares with, and playingId_ the id the stars are stored
  // under; for a saved level they are equal.
  playing_ = id;
  playingId_ = id;
  shared_.reset();
  caption_ = title;
  testing_ = false;
  firstFrame_ = engine().time().frameCount + 1;
  engine().LoadSceneJsonLater(WithDogCount(scene, dogs), id, "your level " + id);
}

void EditorSession::BeginShared(const SharedLevel& level, bool proven) {
  const auto savedAs = LevelLibrary(engine().config().dataDir).Find(level);
  playing_ = Scenes::SharedLevel;
  // With an id, stars go straight to the store; with an empty one, Won holds them in sharedStars_
  // until SaveShared finds a place for them.
  playingId_ = savedAs.value_or("");
  shared_ = level;
  sharedProven_ = proven;
  sharedStars_ = 0;
  caption_ = "Shared level";
  testing_ = false;
  firstFrame_ = engine().time().frameCount + 1;
  engine().LoadSceneJsonLater(WithSaveButton(WithDogCount(level.scene, level.dogs)),
                              Scenes::SharedLevel, "a shared level");
}

bool EditorSession::SaveShared(std::string& message) {
  if (!shared_) {
    message = "No shared level to save";
    return false;
  }
  // A second press reports success without adding the level again.
  if (!playingId_.empty()) {
    message = "In My levels";
    return true;
  }
  LevelLibrary library(engine().config().dataDir);
  std::string error;
  // The library is asked once more, so a level that has entered it since BeginShared is not added
  // twice.
  const auto savedAs = library.Find(*shared_);
  const auto id = savedAs ? savedAs : library.Add(*shared_, "Shared level", sharedProven_, error);
  if (!id) {
    // The detail goes to the log and the player gets a plain message. The level and its stars stay
    // in the session, so saving can be tried again.
    engine::Log::warning(error);
    message = "Not saved: the level could not be written";
    return false;
  }
  playingId_ = *id;
  if (sharedStars_ > 0) engine().store().SetInt(Keys::MyLevelStars(playingId_), sharedStars_);
  message = savedAs ? "In My levels" : "Saved to My levels";
  return true;
}

void EditorSession::Edit(const nlohmann::json& layout, const std::string& name) {
  saved = layout;
  title = name;
  proof.clear();
  stars = 0;
  LevelExit(engine()).To(Scenes::Editor);
}

void EditorSession::EditCopy(const nlohmann::json& scene, bool dogs, const std::string& title) {
  // A null layout makes HasLayout false; the editor takes its pieces from copy_ instead.
  saved = nullptr;
  this->title = "Copy of " + title;
  proof.clear();
  stars = 0;
  copy_ = Copy{scene, dogs, title};
  LevelExit(engine()).To(Scenes::Editor);
}

std::optional<EditorSession::Copy> EditorSession::TakeCopy() {
  auto taken = std::move(copy_);
  // A moved-from optional still holds a value, so this reset is what makes the copy come out once.
  copy_.reset();
  return taken;
}

// Writes a header, then a line for each down, move and up from first to last, both included.
// Frames count from first: if that is 501, a press in frame 510 starts its line with "9 down".
std::string EditorSession::ProofSince(int64_t first, int64_t last) const {
  std::ostringstream out;
  out << "inkfall-replay 1\nscreen " << engine().screen().width << " " << engine().screen().height
      << "\ncoords screen\n";
  for (const auto& [frame, e] : engine().input().Recorded()) {
    if (frame < first || frame > last) continue;
    const int64_t at = frame - first;
    switch (e.kind) {
      case engine::InputEvent::Kind::Down:
        out << at << " down " << e.position.x << " " << e.position.y << "\n";
        break;
      case engine::InputEvent::Kind::Move:
        out << at << " move " << e.position.x << " " << e.position.y << "\n";
        break;
      case engine::InputEvent::Kind::Up:
        out << at << " up\n";
        break;
      case engine::InputEvent::Kind::Key:
      case engine::InputEvent::Kind::Away:
        break;  // keys leave the level and pauses are no part of it: the proof is the strokes
    }
  }
  return out.str();
}

void EditorSession::Update() {
  // Before firstFrame_ the old scene is still active, and its name would look as if the player had
  // left the level.
  if (!playing_.empty() && engine().time().frameCount >= firstFrame_) {
    if (engine().activeSceneName() == playing_) {
      ShowCaption();
      WatchLevel();
      return;
    }
    // Cleared before leaving, so the return to My levels is asked for once.
    playing_.clear();
    playingId_.clear();
    shared_.reset();
    if (engine().activeSceneName() != Scenes::MyLevels) LevelExit(engine()).To(Scenes::MyLevels);
    return;
  }
  // Until the level has loaded, the editor is still the scene.
  if (!testing_ || engine().time().frameCount < firstFrame_) return;
  if (engine().activeSceneName() == Scenes::EditorTest) {
    ShowCaption();
    WatchLevel();
    return;
  }
  // Back, home or the grid: test play is over, the editor opens on the same layout.
  testing_ = false;
  if (engine().activeSceneName() != Scenes::Editor) LevelExit(engine()).To(Scenes::Editor);
}

void EditorSession::ShowCaption() {
  auto* caption = engine().FindObjectOfType<LevelCaption>();
  auto* text = caption ? caption->GetComponent<engine::Text>() : nullptr;
  if (text && text->text != caption_) text->text = caption_;
}

void EditorSession::WatchLevel() {
  auto* controller = engine().FindObjectOfType<GameManager>();
  // Runs on each frame of play, so a GameManager that replaces the watched one is hooked too,
  // while the same one is not hooked again.
  if (!controller || controller == watched_.get()) return;
  watched_ = engine::Handle<GameManager>(controller);
  // The result is stored at the panel or when the level is left before it: either way here.
  controller->outcome().onResult = [session = engine::Handle<EditorSession>(this)](int32_t won) {
    // The hook holds a handle and not a bare pointer: a result that comes after the session is
    // gone is dropped.
    if (auto* self = session.get()) self->Won(won);
  };
}

void EditorSession::Won(int32_t won) {
  if (won <= 0) return;
  if (!playing_.empty()) {
    if (!playingId_.empty())
      engine().store().SetInt(Keys::MyLevelStars(playingId_), won);
    else
      sharedStars_ = std::max(sharedStars_, won);
  } else if (testing_ && proof.empty()) {
    // The first win of this layout records its strokes.
    proof = ProofSince(firstFrame_, engine().time().frameCount);
    stars = won;
  }
}

}  // namespace game
