#include "game/ui/ButtonManager.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/Net.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "game/core/Vocabulary.h"
#include "game/level/GameManager.h"
#include "game/level/LevelExit.h"
#include "game/ui/GameConfig.h"
#include "game/ui/HintLine.h"

namespace game {

void ButtonManager::Reflect(engine::TypeBuilder<ButtonManager>& t) {
  t.Method("Home", &ButtonManager::Home)
      .Method("Play", &ButtonManager::Play)
      .Method("LevelSelection", &ButtonManager::LevelSelection)
      .Method("Create", &ButtonManager::Create)
      .Method("MyLevels", &ButtonManager::MyLevels)
      .Method("Reload", &ButtonManager::Reload)
      .Method("Settings", &ButtonManager::Settings)
      .Method("NextLevel", &ButtonManager::NextLevel)
      .Method("Close", &ButtonManager::Close)
      .Method("Shop", &ButtonManager::Shop)
      .Method("Hint", &ButtonManager::Hint)
      .Method("PrivacyPolicy", &ButtonManager::PrivacyPolicy)
      .Method("PencilSelect", &ButtonManager::PencilSelect)
      .Method("PencilCheck", &ButtonManager::PencilCheck)
      .Method("PlantSelect", &ButtonManager::PlantSelect)
      .Method("PlantCheck", &ButtonManager::PlantCheck)
      .Method("WaterSelect", &ButtonManager::WaterSelect)
      .Method("WaterCheck", &ButtonManager::WaterCheck)
      .Method("PlantMenu", &ButtonManager::PlantMenu)
      .Method("WaterMenu", &ButtonManager::WaterMenu)
      .Method("PencilMenu", &ButtonManager::PencilMenu);
}

// Every scene change goes through LevelExit, which stores a win still waiting for its panel.
// A scene that does not exist loads nothing; the engine says so in one log line.
void ButtonManager::Home() { LevelExit(engine()).To(Scenes::MainMenu); }
void ButtonManager::Play() { LevelExit(engine()).To(Scenes::LevelMenu); }
void ButtonManager::LevelSelection() { LevelExit(engine()).To(Scenes::LevelMenu); }
void ButtonManager::Create() { LevelExit(engine()).To(Scenes::Editor); }
void ButtonManager::MyLevels() { LevelExit(engine()).To(Scenes::MyLevels); }
void ButtonManager::Reload() { LevelExit(engine()).To(engine().activeSceneName()); }

void ButtonManager::Settings() {
  engine::GameObject* panel = nullptr;
  engine().ForEachObject(
      [&](engine::GameObject& o) {
        if (!panel && o.name() == Names::SettingsPanel) panel = &o;
      },
      false);
  if (panel) panel->SetActive(true);
}

void ButtonManager::NextLevel() {
  const int here = engine().activeSceneBuildIndex();
  if (here < 0) {
    // Outside the build order there is no "next": never fall back to the first scene.
    engine::Log::warning("scene \"" + engine().activeSceneName() +
                         "\" is not in the build order: no next level loaded");
    return;
  }
  LevelExit(engine()).To(here + 1);
}

void ButtonManager::Close() {
  if (engine::GameObject* panel = gameObject().parent()) panel->SetActive(false);
}

void ButtonManager::Shop() {
  // The panel must be the first child; a button without children does nothing.
  const auto& children = gameObject().children();
  if (!children.empty()) children.front()->SetActive(true);
}

void ButtonManager::Hint() {
  GameManager* gm = engine().FindObjectOfType<GameManager>();
  if (!gm) return;
  // First press: where each line starts and ends; the next: the whole line.
  for (const auto& hint : gm->hints) {
    if (!hint) continue;
    auto* line = hint->GetComponent<HintLine>();
    if (!hint->activeSelf()) {
      hint->SetActive(true);
      if (line) line->ShowEnds();
    } else if (line) {
      line->ShowWhole();
    }
  }
}

void ButtonManager::PrivacyPolicy() {
  const GameConfig config = GameConfig::Read(engine().config().contentDir);
  if (!config.privacyPolicyUrl.starts_with("https://")) {
    engine::Log::warning("the privacy-policy address in the game settings is not an https address");
    return;
  }
  // The engine's opener: the browser in play, a recorder in headless runs and tests.
  engine().net().urlOpener().Open(config.privacyPolicyUrl);
}

// ------------------------------------------------------------------ skin shop

void ButtonManager::PencilSelect() { Select(Keys::Pencil, &ButtonManager::PencilCheck); }
// Each Select passes the Check of its own kind, so the refresh compares against the same key that
// was just written.
void ButtonManager::PlantSelect() { Select(Keys::Plant, &ButtonManager::PlantCheck); }
void ButtonManager::WaterSelect() { Select(Keys::Water, &ButtonManager::WaterCheck); }
void ButtonManager::PencilCheck() { Check(Keys::Pencil); }
void ButtonManager::PlantCheck() { Check(Keys::Plant); }
void ButtonManager::WaterCheck() { Check(Keys::Water); }

// The tab bar holds the tabs in the order plant, water colour, pencil.
void ButtonManager::PlantMenu() { Tab(1, 2); }
// The arguments are the positions of the other two tabs: water colour stands at 1, so it hides 0
// and 2.
void ButtonManager::WaterMenu() { Tab(0, 2); }
void ButtonManager::PencilMenu() { Tab(0, 1); }

namespace {

// An index past the last child is ignored, so objects with fewer children can be passed in.
void ShowChild(const engine::GameObject& o, size_t index, bool show) {
  if (index < o.children().size()) o.children()[index]->SetActive(show);
}

void ShowTab(engine::GameObject& tab, bool selected) {
  // A deselected tab turns fully transparent but its own object stays active; its first three
  // children are switched on or off with it.
  if (auto* image = tab.GetComponent<engine::Image>())
    image->color = engine::Color{1.0f, 1.0f, 1.0f, selected ? 1.0f : 0.0f};
  for (size_t i = 0; i < 3; ++i) ShowChild(tab, i, selected);
}

}  // namespace

// The index must be stored before the items are checked, because Check compares each item with the
// store. If the item whose name yields 3 is pressed, 3 is stored, item 2 hides its mark and item 3
// shows its own.
void ButtonManager::Select(const std::string& key, void (ButtonManager::*check)()) {
  const auto index = LevelNumber(name());
  if (!index) return;
  engine().store().SetInt(key, *index);
  if (engine::GameObject* page = gameObject().parent())
    for (const auto& item : page->children())
      if (auto* other = item->GetComponent<ButtonManager>()) (other->*check)();
  // Set directly as well, so the mark also appears when the item has no parent to loop over.
  ShowChild(gameObject(), 1, true);
}

void ButtonManager::Check(const std::string& key) {
  const auto index = LevelNumber(name());
  if (!index) return;
  // Child 1 is the mark of the chosen item. Child 0 is hidden whatever the comparison gives.
  ShowChild(gameObject(), 1, engine().store().GetInt(key) == *index);
  ShowChild(gameObject(), 0, false);
}

// The component must sit on the tab whose position is left out of the pair, otherwise the loop
// would hide the tab that was just shown. Positions past the end of the bar are skipped.
void ButtonManager::Tab(int otherA, int otherB) {
  ShowTab(gameObject(), true);
  engine::GameObject* bar = gameObject().parent();
  if (!bar) return;
  for (const int i : {otherA, otherB})
    if (static_cast<size_t>(i) < bar->children().size())
      ShowTab(*bar->children()[static_cast<size_t>(i)], false);
}

}  // namespace game
