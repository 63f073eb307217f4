#pragma once
#include <filesystem>
#include <string>

#include "game/share/SharedLevel.h"

namespace game {

// A level of the game's own as a shareable level: its scene, its dog count and its solution.
class ShippedLevel {
 public:
  // False with a message when `number` is no level of content/build.json or its files are broken.
  static bool Read(const std::filesystem::path& contentDir, const std::string& number,
                   SharedLevel& out, std::string& error);
};

}  // namespace game
