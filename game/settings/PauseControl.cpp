#include "game/settings/PauseControl.h"

#include "engine/core/Engine.h"

namespace game {

void PauseControl::Reflect(engine::TypeBuilder<PauseControl>& t) {
  t.Field("Panel", &PauseControl::panel)
      .Method("Pause", &PauseControl::Pause)
      .Method("Resume", &PauseControl::Resume);
}

void PauseControl::Update() {
  if (engine().input().WentAway()) Pause();
  // The panel is the pause: whatever hides it (the back key, a close button) resumes.
  engine().SetPaused(panel && panel->activeSelf());
}

void PauseControl::OnDisable() { engine().SetPaused(false); }

void PauseControl::Pause() {
  if (!panel) return;
  panel->SetActive(true);
  engine().SetPaused(true);
}

void PauseControl::Resume() {
  if (panel) panel->SetActive(false);
  engine().SetPaused(false);
}

}  // namespace game
