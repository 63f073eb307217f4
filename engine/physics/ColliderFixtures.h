#pragma once
#include <cstdint>
#include <functional>

class b2Body;
class b2Shape;
class b2World;

namespace engine {

class Collider2D;

// The Box2D fixtures of colliders: their shapes placed in the space of the body they go on (the
// static world body for colliders without one), in Box2D's lengths, with the collider's
// material. Which body a collider belongs to is the physics world's business.
class ColliderFixtures {
 public:
  // scale: the world's kLengthScale.
  ColliderFixtures(b2World& world, b2Body& staticBody, float scale);
  ColliderFixtures(const ColliderFixtures&) = delete;
  ColliderFixtures& operator=(const ColliderFixtures&) = delete;

  // The shapes a collider has, or would have, in its body's space.
  void ForEachShape(const Collider2D& c, const std::function<void(const b2Shape&)>& sink) const;
  // What the world compares to see whether code moved a collider since its shapes were placed.
  static uint64_t BuiltVersion(const Collider2D& c);
  // Makes the collider's fixtures and wakes what they may touch; true when it made any (its
  // body's mass is then out of date).
  bool Create(Collider2D& c);
  // Destroys the collider's fixtures (their touching contacts end); true when it had any.
  bool Destroy(Collider2D& c);
  // Friction and bounciness again from the collider's material, for its touching contacts too.
  void UpdateMaterial(Collider2D& c);
  // A static shape begins no contact with a sleeping body: wakes those the collider overlaps.
  void WakeAround(const Collider2D& c);

 private:
  b2World& world_;
  b2Body& staticBody_;
  const float scale_;
};

}  // namespace engine
