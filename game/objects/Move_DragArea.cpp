#include "game/objects/Move_DragArea.h"

#include "game/core/Vocabulary.h"

namespace game {

// The word stays "blue" although the line is green.
Move_DragArea::Move_DragArea()
    : DrawZone(
          Kind{Names::MoveDragArea, {engine::Color{0, 1, 0, 1}, Tags::Untagged}, false, "blue"}) {}

void Move_DragArea::Reflect(engine::TypeBuilder<Move_DragArea>& t) { t.Base<DrawZone>(); }

}  // namespace game
