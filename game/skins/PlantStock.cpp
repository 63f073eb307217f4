/*
 * Hands the page to SkinPage: Start refreshes and hides its items, and the repeating Enab call
 * moves cont along them.
 */
#include "game/skins/PlantStock.h"

#include "game/core/Vocabulary.h"
#include "game/skins/SkinPage.h"

namespace game {

void PlantStock::Reflect(engine::TypeBuilder<PlantStock>& t) {
  t.Field("cont", &PlantStock::cont).Method(Calls::Enab, &PlantStock::Enab);
}

void PlantStock::Start() { SkinPage::Begin(*this, &ButtonManager::PlantCheck); }
void PlantStock::Enab() { SkinPage::Step(*this, cont); }

}  // namespace game
