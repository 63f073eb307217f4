#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// Marks a dog's head object; bodies entering its trigger change nothing.
class DogHead : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<DogHead>& t);
};

}  // namespace game
