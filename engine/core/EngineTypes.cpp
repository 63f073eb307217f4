/*
 * Fills one type registry by running the four layers' registrations in turn.
 */
#include "engine/core/EngineTypes.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& types) {
  RegisterPhysicsTypes(types);
  RegisterRenderTypes(types);
  RegisterUiTypes(types);
  RegisterMediaTypes(types);
}

}  // namespace engine
