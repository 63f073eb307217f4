#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace game {

// How many successes win each dog level: element k - 1 serves level "k". One asset for all
// levels, loaded from content/data/NAME.json as {"CountOfDagsInLevel": [1, 2, ...]}.
class DogsDataAsset {
 public:
  static std::shared_ptr<DogsDataAsset> Load(engine::Resources& resources, const std::string& name,
                                             std::string& error);
  explicit DogsDataAsset(std::string name = "DogsData") : name_(std::move(name)) {}

  const std::string& AssetName() const { return name_; }
  // The successes that win level `level` (1-based); empty when the list has no entry for it.
  std::optional<int32_t> CountFor(int level) const;

  std::vector<int32_t> successesByLevel;

 private:
  std::string name_;
};

}  // namespace game
