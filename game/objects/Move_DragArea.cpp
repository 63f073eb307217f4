/*
 * Switches the stroke's tag and colour on a press. Start saves the level's own values from the
 * GameManager, and Update writes either these or green with no tag back to it. A press on another
 * object changes nothing, so the last choice holds.
 */
#include "game/objects/Move_DragArea.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/core/Vocabulary.h"
#include "game/objects/DragZonePress.h"

namespace game {

void Move_DragArea::Reflect(engine::TypeBuilder<Move_DragArea>& t) {
  t.Field("drag", &Move_DragArea::drag, engine::kDrag)
      .Field("DragAreaPencilColor", &Move_DragArea::DragAreaPencilColor)
      .Field("Gm", &Move_DragArea::Gm)
      .Field("LineTag", &Move_DragArea::LineTag);
}

void Move_DragArea::Start() {
  Gm = engine().FindObjectOfType<GameManager>();
  if (!Gm) return;
  // Must be read before Update first writes green, or the level's colour would be lost.
  DragAreaPencilColor = Gm->lineColor;
  LineTag = Gm->LineChildsTag;
}

void Move_DragArea::Update() {
  const std::string name = PressedObjectName(engine());
  // An empty name stands for a frame without a press as well as a press on nothing.
  if (!Gm || name.empty()) return;
  if (name == Names::DragArea) {
    drag = false;
    Gm->LineChildsTag = LineTag;
    Gm->lineColor = DragAreaPencilColor;
    engine::Log::info("default");
  } else if (name == Names::MoveDragArea) {
    drag = false;
    Gm->LineChildsTag = Tags::Untagged;
    Gm->lineColor = engine::Color{0, 1, 0, 1};
    // The word stays "blue" although the line is green.
    engine::Log::info("blue");
  }
}

}  // namespace game
