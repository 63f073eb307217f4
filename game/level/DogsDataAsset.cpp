/*
 * Reads a JSON list of whole numbers into one int32 per level and answers lookups by 1-based level
 * number. Loading is all or nothing: the first bad element drops the half-filled asset, and the
 * caller gets null with a message in error.
 */
#include "game/level/DogsDataAsset.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Resources.h"

namespace game {

std::shared_ptr<DogsDataAsset> DogsDataAsset::Load(engine::Resources& resources,
                                                   const std::string& name, std::string& error) {
  const auto file = resources.PathOf("data", name + ".json");
  const std::string where = "data asset \"" + name + "\" (" + file.string() + "): ";
  nlohmann::json j;
  if (!resources.ReadJson("data", name + ".json", "data asset \"" + name + "\"", j, error))
    return nullptr;
  if (!j.is_object() || !j.contains("CountOfDagsInLevel") || !j["CountOfDagsInLevel"].is_array()) {
    error = where + "expected {\"CountOfDagsInLevel\": [whole numbers]}";
    return nullptr;
  }
  auto asset = std::make_shared<DogsDataAsset>(name);
  for (const auto& v : j["CountOfDagsInLevel"]) {
    // The range is tested on the 64-bit value before the cast, so 3000000000 is refused instead of
    // narrowed; 2.0 parses as a float and is refused too.
    if (!v.is_number_integer() || v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
        v.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
      error = where + "CountOfDagsInLevel holds whole numbers only";
      return nullptr;
    }
    asset->successesByLevel.push_back(static_cast<int32_t>(v.get<int64_t>()));
  }
  return asset;
}

std::optional<int32_t> DogsDataAsset::CountFor(int level) const {
  // With three entries, level 3 reads index 2 and level 4 gives empty. Testing below 1 first keeps
  // negatives out of the size_t cast.
  if (level < 1 || static_cast<size_t>(level) > successesByLevel.size()) return std::nullopt;
  return successesByLevel[static_cast<size_t>(level) - 1];
}

}  // namespace game
