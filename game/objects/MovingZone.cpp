#include "game/objects/MovingZone.h"

#include "game/core/Vocabulary.h"

namespace game {

// The word stays "blue" although the line is green.
MovingZone::MovingZone()
    : DrawZone(
          Kind{Names::MoveDragArea, {engine::Color{0, 1, 0, 1}, Tags::Untagged}, false, "blue"}) {}

void MovingZone::Reflect(engine::TypeBuilder<MovingZone>& t) { t.Base<DrawZone>(); }

}  // namespace game
