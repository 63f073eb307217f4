#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Routine.h"

namespace game {

// Pours a burst of biscuits in the main menu: `count` copies of the template at its own place,
// each at half scale, one every 0.03 s from its start.
class BiscuitPour : public engine::Component {
 public:
  std::string biscuitTemplate;  // template name
  int32_t count = 100;

  static void Reflect(engine::TypeBuilder<BiscuitPour>& t);

  void Start() override;

 private:
  engine::Routine Pour();
};

}  // namespace game
