#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// Makes sure a level scene has its level root (an object named after the scene): when none
// exists at start, one copy of the template `Lev` is made at the origin.
class TempScript : public engine::Component {
 public:
  std::string Lev;  // template name of the level root

  static void Reflect(engine::TypeBuilder<TempScript>& t);

  void Start() override;
};

}  // namespace game
