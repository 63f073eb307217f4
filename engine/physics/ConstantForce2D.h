#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Rigidbody2D;

// Pushes the Rigidbody2D on its object every physics step (the water's steady push out of a
// tap). Keeps that body awake while the push is not zero.
class ConstantForce2D : public Component {
 public:
  static void Reflect(TypeBuilder<ConstantForce2D>& t);
  ~ConstantForce2D() override;

  glm::vec2 force{0.0f};  // world space, newtons
  float torque = 0.0f;    // newton metres

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  Handle<Rigidbody2D> rigidbody_;  // looked up on first use
  size_t slot_ = 0;
};

}  // namespace engine
