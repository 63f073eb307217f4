#include "engine/core/TypeRegistry.h"
#include "game/objects/TrignometricMovement.h"
#include "game/objects/TrignometricRotation.h"
#include "game/objects/TrignometricScale.h"
#include "game/objects/TrignometricTanMovement.h"

namespace game {

void RegisterObjectTypes(engine::TypeRegistry& types) {
  types.Register<TrignometricMovement>("TrignometricMovement");
  types.Register<TrignometricRotation>("TrignometricRotation");
  types.Register<TrignometricScale>("TrignometricScale");
  types.Register<TrignometricTanMovement>("TrignometricTanMovement");
}

}  // namespace game
