/*
 * Hands the page to SkinPage: Start refreshes items through WaterCheck and hides them, then the
 * repeating Enab call reveals them.
 */
#include "game/skins/WaterStock.h"

#include "game/core/Vocabulary.h"
#include "game/skins/SkinPage.h"

namespace game {

void WaterStock::Reflect(engine::TypeBuilder<WaterStock>& t) {
  t.Field("cont", &WaterStock::cont).Method(Calls::Enab, &WaterStock::Enab);
}

void WaterStock::Start() { SkinPage::Begin(*this, &ButtonManager::WaterCheck); }
void WaterStock::Enab() { SkinPage::Step(*this, cont); }

}  // namespace game
