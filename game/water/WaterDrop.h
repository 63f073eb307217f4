#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"

namespace game {

// One drop of water. It rolls as an ordinary body until a hot surface turns it into white
// steam (its own picture) that rises and shrinks away; every time it leaves the view it reports to
// the level controller, which counts the water lost.
class WaterDrop : public engine::Component {
 public:
  float vaporGravityScale = -0.5f;  // gravity scale of vapour: it rises
  float particleLifeTime = 1.0f;
  float startTime = 0.0f;
  float scaleValue = 0.0f;
  bool gas = false;
  std::shared_ptr<engine::Sprite> vaporSprite;  // the steam's picture; the drop's own if unset

  static void Reflect(engine::TypeBuilder<WaterDrop>& t);

  void FixedUpdate() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnBecameInvisible() override;
  void OnBecameVisible() override;

 private:
  void ScaleDown();
  bool DropVisible() const;
  bool reportedOut_ = false;  // already counted since the drop was last seen
};

}  // namespace game
