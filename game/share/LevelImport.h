#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "game/share/SharedLevel.h"

namespace game {

// A share code (or a link holding one) taken into the player's levels: decoded, checked, its
// proof played, then added as proven or "not proven". The command line, a shared link and the
// My levels page's paste all come here.
class LevelImport {
 public:
  // The new level's id, with a message for the player; empty (nothing written) when the code
  // or its level is refused, the message saying why.
  static std::optional<std::string> Add(const std::filesystem::path& contentDir,
                                        const std::filesystem::path& dataDir, std::string code,
                                        SharedLevel& level, std::string& message);
};

}  // namespace game
