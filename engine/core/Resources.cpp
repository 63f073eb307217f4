/*
 * Reads a JSON asset file whole and parses it, turning a missing file or bad syntax into an error
 * text instead of an exception.
 */
#include "engine/core/Resources.h"

#include <fstream>
#include <sstream>

namespace engine {

bool Resources::ReadJson(const std::string& folder, const std::string& file,
                         const std::string& what, nlohmann::json& out, std::string& error) const {
  const auto path = PathOf(folder, file);
  const std::string where = what + " (" + path.string() + "): ";
  std::ifstream in(path);
  if (!in) {
    error = where + "no such file";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    // On malformed input parse throws before the assignment, so out keeps its old value.
    out = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::exception& e) {
    error = where + "malformed JSON: " + e.what();
    return false;
  }
  return true;
}

}  // namespace engine
