#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

// What the editor's palette offers, read from content/data/EditorPalette.json: each piece's
// scene entry (a template of the game's, or an object built as the level generator builds it),
// its footprint and whether it can be resized, and the level's frame (camera, background, HUD)
// for water and dog levels.
class EditorPalette {
 public:
  enum class Role { Plain, Tap, Glass, Dog, Zone };
  struct Piece {
    std::string id, label;
    Role role = Role::Plain;
    glm::vec2 size{1, 1};
    glm::vec2 spriteSize{1, 1};
    bool resizable = false;
    nlohmann::json object;
  };

  // Throws engine::ContentError when the file is missing or broken.
  explicit EditorPalette(const std::filesystem::path& contentDir);

  const std::vector<Piece>& pieces() const { return pieces_; }
  const Piece* Find(const std::string& id) const;

  // The scene entry of one placed piece.
  nlohmann::json ObjectFor(const Piece& piece, glm::vec2 position, float rotation,
                           glm::vec2 size) const;
  // A whole level around its pieces' entries.
  nlohmann::json Level(bool dogs, nlohmann::json pieces) const;

 private:
  std::vector<Piece> pieces_;
  nlohmann::json water_, dogs_, holder_;
};

}  // namespace game
