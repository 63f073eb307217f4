#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"

namespace game {

// Shows the pencil skin chosen in the shop on the drawing cursor. Read once when the cursor
// starts, so a new choice shows from the next scene on.
class PencilSkin : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> Pencil;  // by pencil skin index

  static void Reflect(engine::TypeBuilder<PencilSkin>& t);

  void Start() override;
};

}  // namespace game
