#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// Writes the game's version ("v1.2.3"), as the app was given it at launch, into the text on its
// object; without one (tests, tools) the text stays as the scene has it.
class VersionLabel : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<VersionLabel>& t);

  void Start() override;
};

}  // namespace game
