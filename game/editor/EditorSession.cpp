#include "game/editor/EditorSession.h"

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "game/core/Vocabulary.h"
#include "game/level/GameManager.h"

namespace game {

EditorSession& EditorSession::Of(engine::Engine& engine) {
  if (auto* session = engine.FindObjectOfType<EditorSession>()) return *session;
  engine::GameObject& holder = engine.CreateObject("EditorSession");
  engine.DontDestroyOnLoad(holder);
  return holder.AddComponent<EditorSession>();
}

void EditorSession::BeginTest(const nlohmann::json& layout, const nlohmann::json& scene) {
  if (layout != saved) {
    proof.clear();
    stars = 0;
  }
  saved = layout;
  testing_ = true;
  // The level loads at the end of this frame; its first frame is the next one.
  firstFrame_ = engine().time().frameCount + 1;
  engine().input().SetRecording(true);
  engine().LoadSceneJsonLater(scene, Scenes::EditorTest, "your level");
}

void EditorSession::BeginPlay(const std::string& id, const nlohmann::json& scene) {
  playing_ = id;
  testing_ = false;
  firstFrame_ = engine().time().frameCount + 1;
  engine().LoadSceneJsonLater(scene, id, "your level " + id);
}

void EditorSession::Edit(const nlohmann::json& layout) {
  saved = layout;
  proof.clear();
  stars = 0;
  engine().LoadScene(Scenes::Editor);
}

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
  if (!playing_.empty() && engine().time().frameCount >= firstFrame_) {
    if (engine().activeSceneName() == playing_) {
      const auto* controller = engine().FindObjectOfType<GameManager>();
      if (controller && controller->outcome().completed && controller->outcome().stars > 0)
        engine().store().SetInt(Keys::MyLevelStars(playing_), controller->outcome().stars);
      return;
    }
    playing_.clear();
    if (engine().activeSceneName() != Scenes::MyLevels) engine().LoadScene(Scenes::MyLevels);
    return;
  }
  // Until the level has loaded, the editor is still the scene.
  if (!testing_ || engine().time().frameCount < firstFrame_) return;
  if (engine().activeSceneName() == Scenes::EditorTest) {
    // The first win of this layout records its strokes.
    const auto* controller = engine().FindObjectOfType<GameManager>();
    if (proof.empty() && controller && controller->outcome().completed &&
        controller->outcome().stars > 0) {
      proof = ProofSince(firstFrame_, engine().time().frameCount);
      stars = controller->outcome().stars;
    }
    return;
  }
  // Back, home or the grid: test play is over, the editor opens on the same layout.
  testing_ = false;
  if (engine().activeSceneName() != Scenes::Editor) engine().LoadScene(Scenes::Editor);
}

}  // namespace game
