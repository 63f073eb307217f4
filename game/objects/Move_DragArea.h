#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "game/level/GameManager.h"

namespace game {

// The green draw zone. Every press in the scene is looked at: a press on "DragArea" gives the
// next stroke the level's own tag and colour; a press on "Move_DragArea" makes it green and
// untagged. Freezing is the black zone's business and stays as it is.
class Move_DragArea : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<Move_DragArea>& t);

  void Start() override;
  void Update() override;

 private:
  bool drag = false;  // written, never read
  engine::Color DragAreaPencilColor;
  engine::Handle<GameManager> Gm;
  std::string LineTag;
};

}  // namespace game
