#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// On the level root: names it after its scene and gathers the level's tagged parts under it.
// In level "1" the root instead goes under the "EditorOnly" container and drops this component.
class LevelRoot : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<LevelRoot>& t);

  void Start() override;
};

}  // namespace game
