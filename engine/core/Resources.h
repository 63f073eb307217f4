#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <utility>

namespace engine {

// Assets loaded by name and shared: sprites, materials, sounds, fonts, data assets.
// An asset type T provides `static std::shared_ptr<T> Load(Resources&, const std::string& name,
// std::string& error)` and `const std::string& AssetName() const`.
class Resources {
 public:
  explicit Resources(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

  const std::filesystem::path& contentDir() const { return contentDir_; }
  std::filesystem::path PathOf(const std::string& folder, const std::string& file) const {
    return contentDir_ / folder / file;
  }

  // Empty when `file` (content/FOLDER/...) is missing or lies inside content/FOLDER once links
  // are followed; else why it may not be read. Names are checked for ".." before they get here;
  // this catches a link inside a folder that points out of it. The kind folders themselves may
  // be links (an install or a test can place them anywhere).
  std::string CheckInside(const std::string& folder, const std::filesystem::path& file) const;

  // Reads content/FOLDER/FILE as JSON for an asset's Load. On failure, false with an error that
  // names the asset (`what`, e.g. "material \"Line\"") and the file.
  bool ReadJson(const std::string& folder, const std::string& file, const std::string& what,
                nlohmann::json& out, std::string& error) const;

  template <class T>
  std::shared_ptr<T> Get(const std::string& name, std::string& error) {
    auto key = std::make_pair(std::type_index(typeid(T)), name);
    if (auto it = cache_.find(key); it != cache_.end())
      return std::static_pointer_cast<T>(it->second);
    auto asset = T::Load(*this, name, error);
    if (asset) cache_[key] = asset;
    return asset;
  }
  template <class T>
  std::shared_ptr<T> Get(const std::string& name) {
    std::string error;
    return Get<T>(name, error);
  }
  void Clear() { cache_.clear(); }

 private:
  std::filesystem::path contentDir_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
};

}  // namespace engine
