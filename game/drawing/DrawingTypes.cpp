/*
 * Registers the drawing components by name in the type registry, so that code holding the registry
 * can find them.
 */
#include "engine/core/TypeRegistry.h"
#include "game/drawing/LineRendParent.h"
#include "game/drawing/LookAtScript.h"
#include "game/drawing/PencilManagerScript.h"

namespace game {

void RegisterDrawingTypes(engine::TypeRegistry& types) {
  types.Register<LineRendParent>("LineRendParent");
  types.Register<LookAtScript>("LookAtScript");
  types.Register<PencilManagerScript>("PencilManagerScript");
}

}  // namespace game
