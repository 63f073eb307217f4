#include "engine/core/ContentError.h"

#include <fstream>
#include <sstream>

namespace engine {

std::string Excerpt(std::string_view text, size_t max) {
  if (text.size() <= max) return std::string(text);
  // Cut on a character boundary, so the message stays valid UTF-8.
  size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end)) + "...";
}

std::string ExcerptValue(const nlohmann::json& value, size_t max) {
  // Only scalars are spelled out: dumping a deeply nested value would recurse without limit.
  if (value.is_array()) return value.empty() ? "[]" : "[...]";
  if (value.is_object()) return value.empty() ? "{}" : "{...}";
  return Excerpt(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), max);
}

ContentError::ContentError(std::string file, std::string path, std::string reason)
    : std::runtime_error(Excerpt(file, 300) + ": " + (path.empty() ? "/" : Excerpt(path, 300)) +
                         ": " + Excerpt(reason, 600)),
      file_(std::move(file)),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) throw ContentError(file.string(), "", "is a folder");
  std::ifstream in(file);
  if (!in) throw ContentError(file.string(), "", "no such file");
  std::stringstream text;
  text << in.rdbuf();
  try {
    return nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::exception& e) {
    // Parse errors and numbers too large for a double (1e400) alike.
    throw ContentError(file.string(), "", std::string("malformed JSON: ") + e.what());
  }
}

}  // namespace engine
