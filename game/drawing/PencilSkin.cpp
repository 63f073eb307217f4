#include "game/drawing/PencilSkin.h"

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Store.h"
#include "game/core/Vocabulary.h"

namespace game {

void PencilSkin::Reflect(engine::TypeBuilder<PencilSkin>& t) {
  t.Field("Pencil", &PencilSkin::Pencil);
}

void PencilSkin::Start() {
  auto* renderer = GetComponent<engine::SpriteRenderer>();
  if (!renderer || Pencil.empty()) return;
  const int index = engine().store().GetInt(Keys::Pencil);
  // An index the cursor has no picture for (a skin added later, a damaged store) shows the
  // first pencil rather than nothing.
  const bool known = index >= 0 && static_cast<size_t>(index) < Pencil.size();
  renderer->sprite = Pencil[known ? static_cast<size_t>(index) : 0];
}

}  // namespace game
