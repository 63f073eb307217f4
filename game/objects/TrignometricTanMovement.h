#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// Runs its object along start + tan(t * MovementFrequency) * Distance per axis: it shoots off
// towards each asymptote and comes back from the other side every pi / frequency seconds.
// `circular` is kept for the scene data but changes nothing.
class TrignometricTanMovement : public engine::Component {
 public:
  glm::vec3 Distance{0.0f};
  glm::vec3 MovementFrequency{0.0f};
  bool circular = false;
  glm::vec3 Moveposition{0.0f};
  glm::vec3 startPosition{0.0f};

  static void Reflect(engine::TypeBuilder<TrignometricTanMovement>& t);

  void Start() override;
  void Update() override;
};

}  // namespace game
