/*
 * Finds and reads an asset's JSON below the content folder, following links first to see where the
 * file really lies; ReadJson turns a refusal or a ContentError into false plus an error text.
 */
#include "engine/core/Resources.h"

#include "engine/core/ContentError.h"

namespace engine {

std::string Resources::CheckInside(const std::string& folder,
                                   const std::filesystem::path& file) const {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::exists(file, ec)) return {};
  const fs::path real = fs::canonical(file, ec);
  if (ec) return {};
  const fs::path root = fs::canonical(contentDir_ / folder, ec);
  if (ec) return {};
  // Compared part by part rather than as text, so a root ending in "art" does not accept a file
  // under a neighbouring "artwork".
  auto r = root.begin();
  for (auto f = real.begin(); r != root.end(); ++r, ++f)
    if (f == real.end() || *f != *r)
      return Excerpt(file.string(), 300) + " leads outside the content folder";
  return {};
}

bool Resources::ReadJson(const std::string& folder, const std::string& file,
                         const std::string& what, nlohmann::json& out, std::string& error) const {
  const auto path = PathOf(folder, file);
  if (const std::string outside = CheckInside(folder, path); !outside.empty()) {
    error = what + ": " + outside;
    return false;
  }
  try {
    out = ReadJsonFile(path);
  } catch (const ContentError& e) {
    error = what + " (" + path.string() + "): " + e.reason();
    return false;
  }
  return true;
}

}  // namespace engine
