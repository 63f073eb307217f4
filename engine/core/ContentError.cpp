#include "engine/core/ContentError.h"

#include <fstream>
#include <sstream>

namespace engine {

ContentError::ContentError(std::string file, std::string path, std::string reason)
    : std::runtime_error(file + ": " + (path.empty() ? "/" : path) + ": " + reason),
      file_(std::move(file)),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw ContentError(file.string(), "", "no such file");
  std::stringstream text;
  text << in.rdbuf();
  try {
    return nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(file.string(), "", std::string("malformed JSON: ") + e.what());
  }
}

}  // namespace engine
