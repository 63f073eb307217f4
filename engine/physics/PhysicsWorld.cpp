#include "engine/physics/PhysicsWorld.h"

#include "engine/core/EngineTypes.h"

namespace engine {
PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float) {}
void PhysicsWorld::DeliverEvents() {}
}  // namespace engine
namespace engine {
void RegisterPhysicsTypes(TypeRegistry&) {}
}  // namespace engine
