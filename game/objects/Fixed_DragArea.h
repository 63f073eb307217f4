#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "game/level/GameManager.h"

namespace game {

// The black draw zone. Every press in the scene is looked at: a press on "DragArea" gives the
// next stroke the level's own tag and colour and disarms freezing; a press on "Fixed_DragArea"
// makes it black and untagged and arms freezing. While armed, any untagged body that enters
// this zone's trigger turns static where it is.
class Fixed_DragArea : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<Fixed_DragArea>& t);

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  bool armed() const { return drag; }

 private:
  bool drag = false;  // freezing armed
  engine::Color DragAreaPencilColor;
  engine::Handle<GameManager> Gm;
  std::string LineTag;
};

}  // namespace game
