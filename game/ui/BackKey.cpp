#include "game/ui/BackKey.h"

#include "engine/core/Engine.h"
#include "game/level/LevelExit.h"
#include "game/startup/MenuAdPage.h"

namespace game {

void BackKey::Reflect(engine::TypeBuilder<BackKey>& t) {
  t.Field("Scene", &BackKey::Scene)
      .Field("Panels", &BackKey::Panels)
      .Method("Back", &BackKey::Back);
}

void BackKey::Update() {
  if (engine().input().GetKeyDown(engine::Key::Escape)) Back();
}

void BackKey::Back() {
  if (MenuAdPage* page = MenuAdPage::Instance(engine()); page && page->gameObject().activeSelf()) {
    page->Close();
    return;
  }
  for (const auto& panel : Panels) {
    if (panel && panel->activeSelf()) {
      panel->SetActive(false);
      return;
    }
  }
  // A win still waiting for its panel is stored on the way out.
  LevelExit exit(engine());
  if (Scene.empty())
    exit.Quit();
  else
    exit.To(Scene);
}

}  // namespace game
