#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Text;
}

namespace game {

// The button a level opened from a link plays with: it saves the level to My levels when the
// player taps it, and says so; a level saved already reads "In My levels".
class SharedLevelSave : public engine::Component {
 public:
  engine::Handle<engine::Text> Label;

  static void Reflect(engine::TypeBuilder<SharedLevelSave>& t);
  void Start() override;
  void Save();
};

}  // namespace game
