/*
 * Binds the drawing components to the strings by which scene files name them, none of which match
 * the class names.
 */
#include "engine/core/TypeRegistry.h"
#include "game/drawing/FingerAim.h"
#include "game/drawing/LinePieceJoiner.h"
#include "game/drawing/PencilSkin.h"

namespace game {

void RegisterDrawingTypes(engine::TypeRegistry& types) {
  types.Register<LinePieceJoiner>("LineRendParent");
  types.Register<FingerAim>("LookAtScript");
  types.Register<PencilSkin>("PencilManagerScript");
}

}  // namespace game
