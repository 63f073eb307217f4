#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// Swings its object around the local position it had at start:
// start + sin(t * MovementFrequency) * Distance per axis, t the scene clock.
// With `circular` the y axis uses cos, so equal x/y parameters run a circle.
class TrignometricMovement : public engine::Component {
 public:
  glm::vec3 Distance{0.0f};
  glm::vec3 MovementFrequency{0.0f};
  bool circular = false;
  // Written every frame; not scene data.
  glm::vec3 Moveposition{0.0f};
  glm::vec3 startPosition{0.0f};

  static void Reflect(engine::TypeBuilder<TrignometricMovement>& t);

  void Start() override;
  void Update() override;
};

}  // namespace game
