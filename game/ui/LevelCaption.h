#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// Writes the in-level caption "Level  <scene name>" (two blanks) into the text on its object.
class LevelCaption : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<LevelCaption>& t);

  void Start() override;
};

}  // namespace game
