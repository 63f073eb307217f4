/*
 * Registers the rigid body, constant force and four collider component types with the registry it
 * is given, each under a string equal to its class name, so renaming a class here leaves its
 * registered name unchanged.
 */
#include "engine/core/EngineTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& types) {
  types.Register<Rigidbody2D>("Rigidbody2D");
  types.Register<ConstantForce2D>("ConstantForce2D");
  types.Register<CircleCollider2D>("CircleCollider2D");
  types.Register<BoxCollider2D>("BoxCollider2D");
  types.Register<PolygonCollider2D>("PolygonCollider2D");
  types.Register<EdgeCollider2D>("EdgeCollider2D");
}

}  // namespace engine
