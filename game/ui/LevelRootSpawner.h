#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// Makes sure a level scene has its level root (an object named after the scene): when none
// exists at start, one copy of the template `levelTemplate` is made at the origin.
class LevelRootSpawner : public engine::Component {
 public:
  std::string levelTemplate;  // template name of the level root

  static void Reflect(engine::TypeBuilder<LevelRootSpawner>& t);

  void Start() override;
};

}  // namespace game
