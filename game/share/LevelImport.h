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
  // Decodes and checks a code without saving anything: false (the message saying why) when the
  // code or its level is refused; else `level` and whether its proof wins it.
  static bool Check(const std::filesystem::path& contentDir, std::string code, SharedLevel& level,
                    bool& proven, std::string& message);
  // The new level's id, with a message for the player; empty (nothing written) when the code
  // or its level is refused, the message saying why. A level already saved is not added again:
  // its id is given, and `alreadySaved` set.
  static std::optional<std::string> Add(const std::filesystem::path& contentDir,
                                        const std::filesystem::path& dataDir, std::string code,
                                        SharedLevel& level, std::string& message,
                                        bool& alreadySaved);
};

}  // namespace game
