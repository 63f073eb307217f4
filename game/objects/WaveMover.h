#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// Moves its object around the local position it had at start:
// start + wave(t * frequency) * distance per axis, t the scene clock. The wave is the
// subclass's; the scene data of both movers is the same.
class WaveMover : public engine::Component {
 public:
  glm::vec3 distance{0.0f};
  glm::vec3 frequency{0.0f};  // radians per second
  bool circular = false;
  // Written every frame; not scene data.
  glm::vec3 position{0.0f};
  glm::vec3 startPosition{0.0f};

  static void Reflect(engine::TypeBuilder<WaveMover>& t);

  void Start() override;
  void Update() override;

 protected:
  // The offset, in units of `distance`, of axis `axis` at phase `angle`.
  virtual float Wave(int axis, float angle) const = 0;
};

}  // namespace game
