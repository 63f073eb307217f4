#include "engine/core/TypeRegistry.h"

namespace game {

void RegisterLevelTypes(engine::TypeRegistry& types) {
  (void)types;
}

}  // namespace game
