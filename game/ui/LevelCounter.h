#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// On the level grid: names its children after their place, "1", "2", ... every frame, so a
// button moved in the grid takes the number of its new place at once.
class LevelCounter : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<LevelCounter>& t);

  void Update() override;
};

}  // namespace game
