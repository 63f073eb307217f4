#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace game {

// The game's own settings, read from config.json in the content folder:
// {"privacyPolicyUrl": "https://...", "promotionFeeds": {"Harrowmoor": "https://...", ...},
//  "storePackageId": "..."}. A missing or broken file gives empty settings and a log line.
struct GameConfig {
  std::string privacyPolicyUrl;
  // Feed address per publisher channel, by channel name.
  std::vector<std::pair<std::string, std::string>> promotionFeeds;
  // The game's own identifier in the stores: its entry is taken out of the promotions.
  std::string storePackageId;

  // The feed address of a channel; empty when the settings name none.
  std::string FeedFor(const std::string& channel) const;

  static GameConfig Read(const std::filesystem::path& contentDir);
};

}  // namespace game
