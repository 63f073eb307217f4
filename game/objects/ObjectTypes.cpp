/*
 * Ties component classes to the type names they are registered under. Class and name often differ,
 * so renaming a class here leaves its registered name as it was.
 */
#include "engine/core/TypeRegistry.h"
#include "game/objects/Conveyor.h"
#include "game/objects/FixingZone.h"
#include "game/objects/FreezingObstacle.h"
#include "game/objects/MovingZone.h"
#include "game/objects/SineMover.h"
#include "game/objects/SineRotator.h"
#include "game/objects/SineScaler.h"
#include "game/objects/TangentMover.h"

namespace game {

void RegisterObjectTypes(engine::TypeRegistry& types) {
  // This name gets FixingZone, not the class that is itself called Fixed_DragArea.
  types.Register<FixingZone>("Fixed_DragArea");
  types.Register<MovingZone>("Move_DragArea");
  types.Register<Conveyor>("MovingUpArrows");
  types.Register<FreezingObstacle>("Abstacle");
  types.Register<SineMover>("TrignometricMovement");
  types.Register<SineRotator>("TrignometricRotation");
  types.Register<SineScaler>("TrignometricScale");
  types.Register<TangentMover>("TrignometricTanMovement");
}

}  // namespace game
