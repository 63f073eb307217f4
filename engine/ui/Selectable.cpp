/*
 * Exposes the interactable flag as a field that derived elements inherit.
 */
#include "engine/ui/Selectable.h"

namespace engine {

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
  t.Field("interactable", &Selectable::interactable);
}

}  // namespace engine
