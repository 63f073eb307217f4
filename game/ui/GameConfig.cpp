/*
 * Loads optional settings from a JSON file into a plain struct and looks up feed addresses by
 * channel. Read starts from empty values and fills in the keys it finds, so callers test for an
 * empty string rather than for an error.
 */
#include "game/ui/GameConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/log/Log.h"

namespace game {

GameConfig GameConfig::Read(const std::filesystem::path& contentDir) {
  GameConfig config;
  const auto path = contentDir / "config.json";
  std::error_code ec;  // an unreadable folder is no settings, never an exception
  if (!std::filesystem::exists(path, ec)) {
    engine::Log::warning("no game settings at " + path.string());
    return config;
  }
  nlohmann::json j;
  try {
    j = engine::ReadJsonFile(path);
  } catch (const engine::ContentError& e) {
    engine::Log::warning(std::string("game settings not read: ") + e.what());
    return config;
  }
  if (!j.is_object()) {
    engine::Log::warning("game settings " + path.string() + " are not a JSON object");
    return config;
  }
  // Each key is checked on its own: a number here leaves this field empty while the others still
  // load. Without the type check, get would throw on a value that is not a string.
  if (auto it = j.find("privacyPolicyUrl"); it != j.end() && it->is_string())
    config.privacyPolicyUrl = it->get<std::string>();
  if (auto it = j.find("promotionFeeds"); it != j.end() && it->is_object())
    for (const auto& [channel, url] : it->items())
      if (url.is_string()) config.promotionFeeds.emplace_back(channel, url.get<std::string>());
  if (auto it = j.find("storePackageId"); it != j.end() && it->is_string())
    config.storePackageId = it->get<std::string>();
  return config;
}

std::string GameConfig::FeedFor(const std::string& channel) const {
  // The match is exact, including case.
  for (const auto& [name, url] : promotionFeeds)
    if (name == channel) return url;
  return {};
}

}  // namespace game
