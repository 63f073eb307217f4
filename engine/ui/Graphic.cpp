/*
 * Exposes colour and raycast blocking as fields that derived graphics inherit.
 */
#include "engine/ui/Graphic.h"

namespace engine {

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
  t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
