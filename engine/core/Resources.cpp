#include "engine/core/Resources.h"

#include "engine/core/ContentError.h"

namespace engine {

bool Resources::ReadJson(const std::string& folder, const std::string& file,
                         const std::string& what, nlohmann::json& out, std::string& error) const {
  const auto path = PathOf(folder, file);
  try {
    out = ReadJsonFile(path);
  } catch (const ContentError& e) {
    error = what + " (" + path.string() + "): " + e.reason();
    return false;
  }
  return true;
}

}  // namespace engine
