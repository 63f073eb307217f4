#include "game/ui/ButtonManager.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/core/Vocabulary.h"
#include "game/level/GameManager.h"
#include "game/ui/GameConfig.h"

namespace game {

void ButtonManager::Reflect(engine::TypeBuilder<ButtonManager>& t) {
  t.Method("Home", &ButtonManager::Home)
      .Method("Play", &ButtonManager::Play)
      .Method("LevelSelection", &ButtonManager::LevelSelection)
      .Method("Reload", &ButtonManager::Reload)
      .Method("NextLevel", &ButtonManager::NextLevel)
      .Method("Close", &ButtonManager::Close)
      .Method("Shop", &ButtonManager::Shop)
      .Method("Hint", &ButtonManager::Hint)
      .Method("PrivacyPolicy", &ButtonManager::PrivacyPolicy);
}

// A scene that does not exist loads nothing; the engine says so in one log line.
void ButtonManager::Home() { engine().LoadScene(Scenes::MainMenu); }
void ButtonManager::Play() { engine().LoadScene(Scenes::LevelMenu); }
void ButtonManager::LevelSelection() { engine().LoadScene(Scenes::LevelMenu); }
void ButtonManager::Reload() { engine().LoadScene(engine().activeSceneName()); }

void ButtonManager::NextLevel() {
  const int here = engine().activeSceneBuildIndex();
  if (here < 0) {
    // Outside the build order there is no "next": never fall back to the first scene.
    engine::Log::warning("scene \"" + engine().activeSceneName() +
                         "\" is not in the build order: no next level loaded");
    return;
  }
  engine().LoadScene(here + 1);
}

void ButtonManager::Close() {
  if (engine::GameObject* panel = gameObject().parent()) panel->SetActive(false);
}

void ButtonManager::Shop() {
  const auto& children = gameObject().children();
  if (!children.empty()) children.front()->SetActive(true);
}

void ButtonManager::Hint() {
  GameManager* gm = engine().FindObjectOfType<GameManager>();
  if (!gm) return;
  for (const auto& hint : gm->Hint)
    if (hint) hint->SetActive(true);
}

void ButtonManager::PrivacyPolicy() {
  const GameConfig config = GameConfig::Read(engine().config().contentDir);
  if (!config.privacyPolicyUrl.starts_with("https://")) {
    engine::Log::warning("the privacy-policy address in the game settings is not an https address");
    return;
  }
  if (!opener_) opener_ = std::make_unique<engine::UrlOpener>();
  opener_->Open(config.privacyPolicyUrl);
}

}  // namespace game
