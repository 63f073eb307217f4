#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/editor/EditorPalette.h"

namespace game {

// The level being edited: placed pieces, the selection, undo and redo, the grid, and the rules
// checked after every change. Plain data, so every edit is tested without a screen.
class EditorModel {
 public:
  struct Placed {
    std::string piece;  // the palette's id
    glm::vec2 position{0, 0};
    float rotation = 0;  // degrees
    glm::vec2 size{1, 1};
    bool operator==(const Placed&) const = default;
  };
  // A rule the level breaks, on a piece (-1: the level as a whole).
  struct Problem {
    int piece = -1;
    std::string message;
  };

  // The view is 10.8 x 19.2 around 0; the HUD holds the strip along the top and the buttons'
  // column on the right.
  static constexpr glm::vec2 kHalfView{5.4f, 9.6f};
  static constexpr float kHudTop = 9.6f - 2.0f;
  static constexpr glm::vec2 kHudButtons{3.7f, 9.6f - 6.0f};
  static constexpr float kGrid = 0.2f;
  static constexpr float kAngleStep = 15.0f;
  static constexpr glm::vec2 kMinSize{0.2f, 0.2f};
  static constexpr glm::vec2 kMaxSize{10.8f, 19.2f};
  static constexpr size_t kMaxUndo = 100;

  explicit EditorModel(const EditorPalette& palette) : palette_(palette) {}

  // Each edit returns false and changes nothing when it cannot apply (no such piece, unknown
  // palette id, a resize of a fixed-size piece).
  std::optional<int> Place(const std::string& piece, glm::vec2 position);
  bool Move(int index, glm::vec2 position);
  bool Rotate(int index, float degrees);
  bool Resize(int index, glm::vec2 size);
  bool Delete(int index);
  // Moves, turns and resizes a piece in one step (two fingers on it), each part as its own
  // edit would make it: on the grid, a fixed size kept.
  bool Transform(int index, glm::vec2 position, float degrees, glm::vec2 size);
  // The level's hint: markers along a stroke drawn over the level (fewer than two points clear
  // it). One undo step.
  bool SetHint(const std::vector<glm::vec2>& stroke);
  const std::vector<glm::vec2>& hint() const { return hint_; }
  bool Undo();
  bool Redo();

  // The topmost piece under a point (the last placed wins), for a tap or a press.
  std::optional<int> PieceAt(glm::vec2 point) const;
  void Select(std::optional<int> index) { selected_ = index; }
  std::optional<int> selected() const { return selected_; }

  void SetSnap(bool on) { snap_ = on; }
  bool snap() const { return snap_; }
  void SetDogLevel(bool dogs);
  bool dogLevel() const { return dogs_; }

  const std::vector<Placed>& pieces() const { return pieces_; }
  std::vector<Problem> Problems() const;
  int DogCount() const;

  // The level as a scene like the shipped ones; and back from the pieces it lists.
  nlohmann::json Scene() const;
  nlohmann::json Save() const;
  bool Load(const nlohmann::json& saved);

 private:
  struct State {
    std::vector<Placed> pieces;
    bool dogs = false;
    std::vector<glm::vec2> hint;
  };
  void Restore(State state);
  void Remember();
  glm::vec2 Snapped(glm::vec2 p) const;
  glm::vec2 MovedTo(glm::vec2 position) const;
  glm::vec2 SizedTo(const Placed& p, glm::vec2 size) const;
  float SnappedAngle(float degrees) const;
  bool Valid(int index) const { return index >= 0 && index < static_cast<int>(pieces_.size()); }
  // What the rules check: the piece at rest, or for a moving one the box its whole travel
  // sweeps (in the piece's own frame).
  glm::vec2 FootprintOf(const Placed& p) const;

  const EditorPalette& palette_;
  std::vector<Placed> pieces_;
  bool dogs_ = false;
  std::vector<glm::vec2> hint_;
  bool snap_ = true;
  std::optional<int> selected_;
  std::vector<State> undo_, redo_;
};

}  // namespace game
