#pragma once
#include <filesystem>
#include <string>

namespace game {

// The game's own settings, read from config.json in the content folder:
// {"privacyPolicyUrl": "https://..."}. A missing or broken file gives empty settings and a log line.
struct GameConfig {
  std::string privacyPolicyUrl;

  static GameConfig Read(const std::filesystem::path& contentDir);
};

}  // namespace game
