#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "game/editor/EditorModel.h"
#include "game/editor/EditorPalette.h"

namespace engine {
class LineRenderer;
class Text;
}  // namespace engine

namespace game {

// The editor scene's controller: the palette strip along the bottom (drag a piece up to place
// it), presses on the level (select, drag to move; the square handle resizes, the round one
// turns), the buttons' actions, and the live rules' message on the piece at fault. The level
// is drawn from the same scene entries it will play with, its bodies held still.
class LevelEditor : public engine::Component {
 public:
  engine::Handle<engine::Text> Message;

  static void Reflect(engine::TypeBuilder<LevelEditor>& t);

  void Start() override;
  void Update() override;

  // Button actions.
  void Undo();
  void Redo();
  void DeleteSelected();
  void ToggleSnap();
  void ToggleDogs();
  void SaveLevel();
  void TestPlay();

  EditorModel* model() { return model_.get(); }
  // Draws the level again from the model: after every edit.
  void Rebuild();

  // The strip the palette takes (its rows of cells), and the strip the buttons take, in world
  // units.
  static constexpr float kPaletteTop = -7.8f;
  static constexpr int kPaletteRows = 2;
  static constexpr float kButtonsBottom = 7.8f;
  // The palette cell under a point, and a cell's centre.
  std::optional<int> CellAt(glm::vec2 at) const;
  glm::vec2 CellCentre(int cell) const;
  bool drawingHint() const { return drag_ == Drag::Hint || hintNext_; }

 private:
  // Gestured: two fingers took over; the first finger's press is spent.
  enum class Drag { None, Place, Move, Resize, Rotate, Hint, Gestured };
  glm::vec2 CellSize() const;
  glm::vec2 World(glm::vec2 screen);
  void Press(glm::vec2 at);
  void Hold(glm::vec2 at);
  void Release(glm::vec2 at);
  // Two fingers: the piece under them follows their middle, their turn and their spread; the
  // edit is made when either lifts.
  void BeginGesture(glm::vec2 a, glm::vec2 b);
  void HoldGesture(glm::vec2 a, glm::vec2 b);
  void EndGesture();
  EditorModel::Placed Gestured() const;
  engine::GameObject& Show(const EditorPalette::Piece& piece, glm::vec2 at, float rotation,
                           glm::vec2 size, engine::GameObject& parent);
  void Outline(engine::GameObject& parent, glm::vec2 centre, glm::vec2 size, float rotation,
               const engine::Color& color, float width);
  glm::vec2 ResizeHandle(const EditorModel::Placed& p) const;
  glm::vec2 RotateHandle(const EditorModel::Placed& p) const;
  void Say(const std::string& text);

  std::unique_ptr<EditorPalette> palette_;
  std::unique_ptr<EditorModel> model_;
  engine::Handle<engine::GameObject> level_, overlay_, ghost_;
  std::vector<engine::Handle<engine::GameObject>> shown_;
  Drag drag_ = Drag::None;
  int dragPiece_ = -1;
  std::string dragKind_;
  glm::vec2 grab_{0, 0};
  std::string note_;
  bool hintNext_ = false;             // the next press on the level draws its hint
  std::optional<int> pressSelected_;  // the selection before the press, for two fingers
  struct Gesture {
    int piece = -1;
    glm::vec2 a0{0, 0}, b0{0, 0}, a{0, 0}, b{0, 0};
    EditorModel::Placed from;
  };
  std::optional<Gesture> gesture_;
  std::vector<glm::vec2> hintStroke_;
  engine::Handle<engine::LineRenderer> hintLine_;
};

}  // namespace game
