#pragma once

namespace engine {

class TypeRegistry;

// Each engine layer registers the component types scene files may name.
void RegisterEngineTypes(TypeRegistry& types);
void RegisterPhysicsTypes(TypeRegistry& types);
void RegisterRenderTypes(TypeRegistry& types);
void RegisterUiTypes(TypeRegistry& types);
void RegisterMediaTypes(TypeRegistry& types);  // audio, animator, tweens, particle effects

}  // namespace engine
