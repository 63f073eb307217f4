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
  // A hint piece is never placed: its cell starts drawing the level's hint.
  enum class Role { Plain, Tap, Glass, Dog, Zone, Hint };
  struct Piece {
    std::string id, label;
    Role role = Role::Plain;
    glm::vec2 size{1, 1};
    glm::vec2 spriteSize{1, 1};
    bool resizable = false;
    // How far a moving piece travels each way (its movement's distance, its swing in degrees):
    // the rules keep its whole sweep clear.
    glm::vec2 slide{0, 0};
    float swing = 0;
    nlohmann::json object;
  };

  // Throws engine::ContentError when the file is missing or broken.
  explicit EditorPalette(const std::filesystem::path& contentDir);

  const std::vector<Piece>& pieces() const { return pieces_; }
  const Piece* Find(const std::string& id) const;

  // The scene entry of one placed piece.
  nlohmann::json ObjectFor(const Piece& piece, glm::vec2 position, float rotation,
                           glm::vec2 size) const;
  // A whole level around its pieces' entries, with the hint line through `hint` (none when it
  // has fewer than two points).
  nlohmann::json Level(bool dogs, nlohmann::json pieces,
                       const std::vector<glm::vec2>& hint = {}) const;
  // Markers along a drawn hint: at most kMaxHintMarkers, about kHintSpacing apart, both ends kept.
  static std::vector<glm::vec2> HintMarkers(const std::vector<glm::vec2>& stroke);
  static constexpr float kHintSpacing = 0.6f;
  static constexpr size_t kMaxHintMarkers = 24;
  // A level's scene back as a layout to edit (EditorModel::Save's form): every entry of its
  // level holder that is one of the palette's pieces, found by its template or its name, and
  // the level's first hint; `leftOut` counts the entries that are neither (decoration,
  // mechanics the palette lacks).
  nlohmann::json LayoutOf(const nlohmann::json& scene, bool dogs, int& leftOut) const;

 private:
  std::vector<Piece> pieces_;
  nlohmann::json water_, dogs_, holder_;
};

}  // namespace game
