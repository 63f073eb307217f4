#include "game/share/ProofRun.h"

#include <memory>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/input/ReplaySource.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/Store.h"
#include "game/GameTypes.h"
#include "game/level/DogsDataAsset.h"
#include "game/level/GameManager.h"

namespace game {
namespace {
// The proof plays as the first level: the level controller reads its dog count by number, and
// nothing it stores leaves this engine.
const std::string kProofScene = "1";
}  // namespace

ProofRun::Result ProofRun::Play(const std::filesystem::path& contentDir, const SharedLevel& level) {
  Result result;
  engine::EngineConfig cfg;
  cfg.contentDir = contentDir;
  engine::Engine engine(cfg);
  RegisterGameTypes(engine.types());
  engine.SetStore(std::make_unique<engine::MemoryStore>());
  engine.screen() = engine::Screen{1080, 1920};
  engine.render().drawWithoutBackend = false;

  std::unique_ptr<engine::ReplaySource> replay;
  try {
    replay = engine::ReplaySource::FromText(level.proof, "the proof");
  } catch (const engine::ContentError& e) {
    result.error = e.what();
    return result;
  }
  const long lastFrame = static_cast<long>(replay->LastFrame());
  replay->SetScreenSize({1080, 1920});
  replay->SetWorldToScreen(engine::Camera::MainWorldToScreen(engine));
  try {
    engine.LoadSceneJson(level.scene, kProofScene, "the level");
  } catch (const engine::ContentError& e) {
    result.error = e.what();
    return result;
  }
  auto* controller = engine.FindObjectOfType<GameManager>();
  if (!controller) {
    result.error = "the level has no level controller (its HUD)";
    return result;
  }
  result.loaded = true;
  auto dogs = std::make_shared<DogsDataAsset>();
  dogs->successesByLevel = {level.dogs};
  controller->dogsData = dogs;
  engine.SetInputSource(std::move(replay));

  const engine::Handle<GameManager> watched(controller);
  for (long f = 0; f <= lastFrame + kSettleFrames; ++f) {
    engine.Frame(1.0f / 60.0f);
    // A reload (lost water) starts the shipped first level: the proof has lost by then.
    GameManager* now = watched.get();
    if (!now || engine.activeSceneName() != kProofScene) break;
    if (now->outcome().completed) {
      result.won = true;
      result.stars = now->outcome().stars;
      // The stars are given when the result shows, a moment after the win.
      if (result.stars > 0) break;
    }
  }
  return result;
}

}  // namespace game
