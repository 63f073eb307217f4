#include "game/ui/BackKey.h"

#include "engine/core/Engine.h"
#include "game/core/Vocabulary.h"
#include "game/level/GameManager.h"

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
