#include "engine/core/TypeRegistry.h"

namespace game {

void RegisterDrawingTypes(engine::TypeRegistry& types) {
  (void)types;
}

}  // namespace game
