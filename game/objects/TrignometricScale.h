#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// Pulses its object around the local scale it had at start:
// start + sin(t * ScaleFrequency) * ScaleLimit per axis.
class TrignometricScale : public engine::Component {
 public:
  glm::vec3 ScaleLimit{0.0f};
  glm::vec3 ScaleFrequency{0.0f};
  glm::vec3 FinalScale{0.0f};
  glm::vec3 StartRotation{0.0f};  // holds the start scale (the levels' own name for it)

  static void Reflect(engine::TypeBuilder<TrignometricScale>& t);

  void Start() override;
  void Update() override;
};

}  // namespace game
