#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "game/level/GameManager.h"

namespace game {

// A dog waiting for its line. A segment carrying the head's own tag that touches its trigger
// counts once; a target area of the scene reports its successes here too. When the ink runs
// out before the level's count is reached, every head still waiting turns sad.
class WaitingDog : public engine::Component {
 public:
  engine::Handle<GameManager> gameManager;
  engine::Handle<engine::Animator> animator;  // bools "Levelcomplete" and "loss"
  std::string successEffect;                  // template copied at each success
  int32_t waiting = 1;                        // 1 while waiting, 0 once reached
  glm::vec3 targetAreaPosition{0.0f};         // where a target area's effect goes

  static void Reflect(engine::TypeBuilder<WaitingDog>& t);

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  void TurnSad();
  // A target area's success: counted, shown at the area, without a sound of its own.
  void AreaSuccess();

  // The level controller's ink-out reaction in a dog level: sad dogs unless the count is
  // reached.
  static void InkOut(GameManager& gm);

 private:
  void Celebrate(const glm::vec3& at);
};

}  // namespace game
