#pragma once
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"

namespace game {

// One button of the level grid, named after its level. Open when the store holds 1 under its
// name, then it shows its caption and the stars last earned there and loads its level when
// clicked; locked it shows the lock and ignores clicks. The first button of the grid is the
// model for the caption's font and place and for the stars' tilt of every other button.
// Child 0 is the caption, child 1 holds the stars. The tile wears its chapter's colour: in full
// when open, paled when locked.
class LevelButton : public engine::Component {
 public:
  std::shared_ptr<engine::Sprite> Unlocked;
  std::shared_ptr<engine::Sprite> Locked;
  engine::Color ChapterColor = engine::Color::White();
  // How far toward white a locked tile's colour is paled.
  static constexpr float kLockedPale = 0.6f;

  static void Reflect(engine::TypeBuilder<LevelButton>& t);

  void Start() override;
  void Update() override;

  // Open or locked look and stars from the store; once, when the grid is loaded.
  void Refresh();
  // Click: the level scene named like this button.
  void OpenLevel();

 private:
  engine::GameObject* Child(size_t index) const;
};

}  // namespace game
