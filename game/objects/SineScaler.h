#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// Pulses its object around the local scale it had at start:
// start + sin(t * frequency) * limit per axis.
class SineScaler : public engine::Component {
 public:
  glm::vec3 limit{0.0f};
  glm::vec3 frequency{0.0f};  // radians per second
  glm::vec3 scale{0.0f};
  glm::vec3 startScale{0.0f};

  static void Reflect(engine::TypeBuilder<SineScaler>& t);

  void Start() override;
  void Update() override;
};

}  // namespace game
