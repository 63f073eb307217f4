#include "game/ui/BackKey.h"

#include "engine/core/Engine.h"
#include "game/core/Vocabulary.h"
#include "game/level/GameManager.h"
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
  // The stars are written a few seconds after the win; leaving before that writes them now.
  GameManager* gm = engine().FindObjectOfType<GameManager>();
  if (gm && gm->outcome().completed && gm->IsInvoking(Calls::ShowResult)) {
    gm->CancelInvoke(Calls::ShowResult);
    gm->ShowResult();
  }
  if (Scene.empty())
    engine().Quit();
  else
    engine().LoadScene(Scene);
}

}  // namespace game
