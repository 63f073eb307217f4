/*
 * Enters the four settings components in the engine's type registry, each under a string equal to
 * its class name.
 */
#include "engine/core/TypeRegistry.h"
#include "game/settings/MusicPlayer.h"
#include "game/settings/MusicTrack.h"
#include "game/settings/PauseControl.h"
#include "game/settings/SettingSwitch.h"

namespace game {

void RegisterSettingsTypes(engine::TypeRegistry& types) {
  types.Register<MusicPlayer>("MusicPlayer");
  types.Register<MusicTrack>("MusicTrack");
  types.Register<PauseControl>("PauseControl");
  types.Register<SettingSwitch>("SettingSwitch");
}

}  // namespace game
