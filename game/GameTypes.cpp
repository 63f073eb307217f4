/*
 * Fills one type registry with the game's components by passing it to each subsystem's register
 * function in turn.
 */
#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"

namespace game {

// Each subsystem registers its own components.
void RegisterDrawingTypes(engine::TypeRegistry& types);
void RegisterLevelTypes(engine::TypeRegistry& types);
void RegisterWaterTypes(engine::TypeRegistry& types);
void RegisterDogsTypes(engine::TypeRegistry& types);
void RegisterObjectTypes(engine::TypeRegistry& types);
void RegisterUiTypes(engine::TypeRegistry& types);
void RegisterSkinsTypes(engine::TypeRegistry& types);
void RegisterDevtoolsTypes(engine::TypeRegistry& types);
void RegisterStartupTypes(engine::TypeRegistry& types);
void RegisterSettingsTypes(engine::TypeRegistry& types);
void RegisterEditorTypes(engine::TypeRegistry& types);

// Call it before loading a scene or template that names these components. A new subsystem needs
// both a declaration above and a call here: with the declaration alone the code still builds, but
// its types stay unregistered.
void RegisterGameTypes(engine::TypeRegistry& types) {
  RegisterDrawingTypes(types);
  RegisterLevelTypes(types);
  RegisterWaterTypes(types);
  RegisterDogsTypes(types);
  RegisterObjectTypes(types);
  RegisterUiTypes(types);
  RegisterSkinsTypes(types);
  RegisterDevtoolsTypes(types);
  RegisterStartupTypes(types);
  RegisterSettingsTypes(types);
  RegisterEditorTypes(types);
}

}  // namespace game
