#include "engine/core/TypeRegistry.h"

namespace game {

void RegisterUiTypes(engine::TypeRegistry& types) {
  (void)types;
}

}  // namespace game
