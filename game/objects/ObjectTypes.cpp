#include "engine/core/TypeRegistry.h"
#include "game/objects/Abstacle.h"
#include "game/objects/FixingZone.h"
#include "game/objects/MovingUpArrows.h"
#include "game/objects/MovingZone.h"
#include "game/objects/TrignometricMovement.h"
#include "game/objects/TrignometricRotation.h"
#include "game/objects/TrignometricScale.h"
#include "game/objects/TrignometricTanMovement.h"

namespace game {

void RegisterObjectTypes(engine::TypeRegistry& types) {
  types.Register<FixingZone>("Fixed_DragArea");
  types.Register<MovingZone>("Move_DragArea");
  types.Register<MovingUpArrows>("MovingUpArrows");
  types.Register<Abstacle>("Abstacle");
  types.Register<TrignometricMovement>("TrignometricMovement");
  types.Register<TrignometricRotation>("TrignometricRotation");
  types.Register<TrignometricScale>("TrignometricScale");
  types.Register<TrignometricTanMovement>("TrignometricTanMovement");
}

}  // namespace game
