/*
 * Redraws the line through the object's children each frame, setting the point count before the
 * positions; without a line renderer it does nothing.
 */
#include "game/ui/HintScript.h"

namespace game {

void HintScript::Reflect(engine::TypeBuilder<HintScript>& t) { t.Field("line", &HintScript::line); }

void HintScript::Update() {
  line = GetComponent<engine::LineRenderer>();
  if (!line) return;
  const engine::Transform& self = transform();
  const int n = self.childCount();
  line->SetPositionCount(n);
  for (int i = 0; i < n; ++i) line->SetPosition(i, self.GetChild(i).position());
}

}  // namespace game
