#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// A level's own dog count: the successes that win it. The player's levels carry one (they have
// no number to look the count up by); shipped levels read theirs from the DogsData list.
class LevelDogs : public engine::Component {
 public:
  int32_t successesToWin = 0;

  static void Reflect(engine::TypeBuilder<LevelDogs>& t);
};

}  // namespace game
