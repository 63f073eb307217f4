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
class Text;
}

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

  // The strip the palette takes, and the strip the buttons take, in world units.
  static constexpr float kPaletteTop = -8.1f;
  static constexpr float kButtonsBottom = 7.8f;

 private:
  enum class Drag { None, Place, Move, Resize, Rotate };
  glm::vec2 World(glm::vec2 screen);
  void Press(glm::vec2 at);
  void Hold(glm::vec2 at);
  void Release(glm::vec2 at);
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
};

}  // namespace game
