#include "engine/core/TypeRegistry.h"

namespace game {

void RegisterWaterTypes(engine::TypeRegistry& types) {
  (void)types;
}

}  // namespace game
