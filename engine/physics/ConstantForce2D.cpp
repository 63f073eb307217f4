/*
 * Enrols the component with the physics world and withdraws it again; no force is applied here.
 */
#include "engine/physics/ConstantForce2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void ConstantForce2D::Reflect(TypeBuilder<ConstantForce2D>& t) {
  t.Field("force", &ConstantForce2D::force, kForce)
      .Field("torque", &ConstantForce2D::torque, kForce);
}

ConstantForce2D::~ConstantForce2D() { engine().physics().RemoveConstantForce(*this); }

void ConstantForce2D::OnEnable() { engine().physics().AddConstantForce(*this); }
void ConstantForce2D::OnDisable() {
  engine().physics().RemoveConstantForce(*this);
  // Dropped so that a body found earlier is not carried over to the next enabling.
  rigidbody_.reset();
}

}  // namespace engine
