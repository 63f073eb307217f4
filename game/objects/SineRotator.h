#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// Rocks its object about the local Euler angles it had at start:
// start + sin(t * frequency) * angleLimit degrees per axis. Frames in which either
// vector is zero write nothing, so a rotator without parameters leaves the object alone.
class SineRotator : public engine::Component {
 public:
  glm::vec3 angleLimit{0.0f};  // degrees
  glm::vec3 frequency{0.0f};   // radians per second
  glm::vec3 angles{0.0f};
  glm::vec3 startAngles{0.0f};

  static void Reflect(engine::TypeBuilder<SineRotator>& t);

  void Start() override;
  void Update() override;
};

}  // namespace game
