/*
 * Drives the water page through SkinPage: Start prepares the items, then the repeating call finds
 * RevealNext by its registered name and advances `nextItem`.
 */
#include "game/skins/WaterStock.h"

#include "game/core/Vocabulary.h"
#include "game/skins/SkinPage.h"

namespace game {

void WaterStock::Reflect(engine::TypeBuilder<WaterStock>& t) {
  t.Field("cont", &WaterStock::nextItem).Method(Calls::RevealNextItem, &WaterStock::RevealNext);
}

void WaterStock::Start() { SkinPage::Begin(*this, &ButtonManager::WaterCheck); }
void WaterStock::RevealNext() { SkinPage::Step(*this, nextItem); }

}  // namespace game
