#pragma once
// Where the kinds of level stand in the shipped pack. The pack's numbering follows its chapter
// order, water and dog chapters mixed, so tests ask the content instead of naming numbers.
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testsupport {

// Each level's dog count by number (index 0 is level 1), from content/data/DogsData.json.
inline std::vector<int> PackDogCounts() {
  std::ifstream in(std::string(INKFALL_CONTENT_DIR) + "/data/DogsData.json");
  const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
  std::vector<int> counts;
  if (data.is_discarded() || !data.contains("CountOfDagsInLevel")) return counts;
  for (const auto& c : data["CountOfDagsInLevel"])
    counts.push_back(c.is_number() ? c.get<int>() : 0);
  return counts;
}

// How many levels the shipped build list holds (its scenes named by a number).
inline int PackSize() {
  std::ifstream in(std::string(INKFALL_CONTENT_DIR) + "/build.json");
  const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
  int n = 0;
  if (data.is_discarded() || !data.contains("scenes") || !data["scenes"].is_array()) return n;
  for (const auto& s : data["scenes"])
    if (s.is_string() && !s.get<std::string>().empty() &&
        s.get<std::string>().find_first_not_of("0123456789") == std::string::npos)
      ++n;
  return n;
}

// The first level with `dogs` dogs to feed (any number when 0); "" when there is none.
inline std::string FirstDogLevel(int dogs = 0) {
  const auto counts = PackDogCounts();
  for (size_t i = 0; i < counts.size(); ++i)
    if (dogs == 0 ? counts[i] > 0 : counts[i] == dogs) return std::to_string(i + 1);
  return "";
}

// True when some object of the tree (its own or a child's) passes `test`.
inline bool AnyObject(const nlohmann::json& objects,
                      const std::function<bool(const nlohmann::json&)>& test) {
  if (!objects.is_array()) return false;
  for (const auto& o : objects) {
    if (!o.is_object()) continue;
    if (test(o)) return true;
    if (o.contains("children") && AnyObject(o["children"], test)) return true;
  }
  return false;
}

// True when the object carries a component of this type.
inline bool HasComponent(const nlohmann::json& object, const std::string& type) {
  if (!object.contains("components") || !object["components"].is_array()) return false;
  for (const auto& c : object["components"])
    if (c.is_object() && c.value("type", "") == type) return true;
  return false;
}

// The first shipped level (by number) whose scene passes `test`, given the scene and its dog
// count; "" when none does.
inline std::string FirstLevelWhere(
    const std::function<bool(const nlohmann::json& scene, int dogs)>& test) {
  const auto counts = PackDogCounts();
  for (int n = 1;; ++n) {
    const auto path =
        std::filesystem::path(INKFALL_CONTENT_DIR) / "scenes" / (std::to_string(n) + ".json");
    if (!std::filesystem::exists(path)) return "";
    std::ifstream in(path);
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    const int dogs = n <= static_cast<int>(counts.size()) ? counts[n - 1] : 0;
    if (!scene.is_discarded() && test(scene, dogs)) return std::to_string(n);
  }
}

}  // namespace testsupport
