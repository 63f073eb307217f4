#pragma once
#include <filesystem>

namespace engine {

// Where the player's progress (and screenshots) live: $INKFALL_DATA_DIR if set, else
// $XDG_DATA_HOME/inkfall, else $HOME/.local/share/inkfall.
std::filesystem::path DefaultDataDir();

// The store file inside a data dir.
std::filesystem::path ProgressFile(const std::filesystem::path& dataDir);

}  // namespace engine
