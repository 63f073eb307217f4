#pragma once
// Where the kinds of level stand in the shipped pack. The pack's numbering follows its order
// (water levels first, then the dog levels), so tests ask the content instead of naming numbers.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace testsupport {

// The first level with `dogs` dogs to feed (any number when 0), from
// content/data/DogsData.json; "" when there is none.
inline std::string FirstDogLevel(int dogs = 0) {
  std::ifstream in(std::string(INKFALL_CONTENT_DIR) + "/data/DogsData.json");
  const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
  if (data.is_discarded() || !data.contains("CountOfDagsInLevel")) return "";
  const auto& counts = data["CountOfDagsInLevel"];
  for (size_t i = 0; i < counts.size(); ++i) {
    if (!counts[i].is_number()) continue;
    const int count = counts[i].get<int>();
    if (dogs == 0 ? count > 0 : count == dogs) return std::to_string(i + 1);
  }
  return "";
}

}  // namespace testsupport
