#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// What a message may quote of a value the content gave: at most `max` characters, cut with
// "..." (a 5 MB name must not make a 5 MB message). Arrays and objects are not spelled out.
std::string Excerpt(std::string_view text, size_t max = 80);
std::string ExcerptValue(const nlohmann::json& value, size_t max = 80);

// A broken scene, template, replay or asset file: names the file, the place in it (a JSON path
// or a line) and the reason. Content is checked when it loads; play never meets these.
class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string path, std::string reason);
  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string file_, path_, reason_;
};

// The one JSON file reader of the engine and the game: throws ContentError naming the file, with
// "no such file" or the line and column of malformed JSON.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);

}  // namespace engine
