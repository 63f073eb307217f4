#include "engine/core/TypeRegistry.h"

namespace game {

void RegisterObjectTypes(engine::TypeRegistry& types) {
  (void)types;
}

}  // namespace game
