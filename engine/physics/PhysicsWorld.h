#pragma once
#include <memory>

class b2World;

namespace engine {

class Engine;

// The Box2D world of the running scene. (Being built: bodies, colliders, events, queries.)
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  // One physics step: push moved transforms into bodies, step, read bodies back.
  void Step(float dt);
  // Contact and trigger callbacks gathered during the step, delivered in a stable order.
  void DeliverEvents();

 private:
  Engine& engine_;
};

}  // namespace engine
