/*
 * Drives the pencil page through SkinPage: Start prepares the items, then the repeating call finds
 * RevealNext by its registered name and advances `nextItem`.
 */
#include "game/skins/PencilStock.h"

#include "game/core/Vocabulary.h"
#include "game/skins/SkinPage.h"

namespace game {

void PencilStock::Reflect(engine::TypeBuilder<PencilStock>& t) {
  t.Field("cont", &PencilStock::nextItem).Method(Calls::RevealNextItem, &PencilStock::RevealNext);
}

void PencilStock::Start() { SkinPage::Begin(*this, &ButtonManager::PencilCheck); }
void PencilStock::RevealNext() { SkinPage::Step(*this, nextItem); }

}  // namespace game
