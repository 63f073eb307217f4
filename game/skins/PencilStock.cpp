/*
 * Reveals a shop page's items one at a time: Start refreshes and hides them, and each Enab call
 * shows the one at cont.
 */
#include "game/skins/PencilStock.h"

#include "game/core/Vocabulary.h"
#include "game/skins/SkinPage.h"

namespace game {

void PencilStock::Reflect(engine::TypeBuilder<PencilStock>& t) {
  t.Field("cont", &PencilStock::cont).Method(Calls::Enab, &PencilStock::Enab);
}

void PencilStock::Start() { SkinPage::Begin(*this, &ButtonManager::PencilCheck); }
void PencilStock::Enab() { SkinPage::Step(*this, cont); }

}  // namespace game
