#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// Lets scene data make a dog eat: EatFood() fires the "EatFood" trigger of its own animator.
class DogController : public engine::Component {
 public:
  engine::Handle<engine::Animator> animator;

  static void Reflect(engine::TypeBuilder<DogController>& t);

  void Awake() override;
  void EatFood();
};

}  // namespace game
