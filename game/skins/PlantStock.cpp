/*
 * Drives the plant page through SkinPage: Start prepares the items, then the repeating call finds
 * RevealNext by its registered name and advances `nextItem`.
 */
#include "game/skins/PlantStock.h"

#include "game/core/Vocabulary.h"
#include "game/skins/SkinPage.h"

namespace game {

void PlantStock::Reflect(engine::TypeBuilder<PlantStock>& t) {
  t.Field("cont", &PlantStock::nextItem).Method(Calls::RevealNextItem, &PlantStock::RevealNext);
}

void PlantStock::Start() { SkinPage::Begin(*this, &ButtonManager::PlantCheck); }
void PlantStock::RevealNext() { SkinPage::Step(*this, nextItem); }

}  // namespace game
