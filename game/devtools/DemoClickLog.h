#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// Writes a line when a button wired to Clicked is pressed: lets the demo scene and the
// windowed smoke test see a click go through.
class DemoClickLog : public engine::Component {
 public:
  std::string message = "demo button clicked";

  static void Reflect(engine::TypeBuilder<DemoClickLog>& t);
  void Clicked();
};

}  // namespace game
