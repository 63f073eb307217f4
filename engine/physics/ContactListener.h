#pragma once
#include <box2d/box2d.h>

#include <vector>

namespace engine {

class Collider2D;
class Rigidbody2D;

// One contact that began or ended, as Box2D reported it.
struct ContactRecord {
  bool begin = false;
  bool sensor = false;
  Collider2D* a = nullptr;
  Collider2D* b = nullptr;
  Rigidbody2D* bodyA = nullptr;
  Rigidbody2D* bodyB = nullptr;
  // Begun collisions only.
  int pointCount = 0;
  b2Vec2 points[2];
  b2Vec2 normal{0, 0};       // from a to b
  b2Vec2 relativeVelocity{0, 0};  // b's velocity minus a's, at the first point
};

// Copies Box2D's begin and end reports into a queue. It never touches the world: Box2D is
// mid-step (or mid-destroy) when it calls, and the physics world handles the queue afterwards.
class ContactListener : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  std::vector<ContactRecord> records;
  bool muted = false;  // while a component is torn down without events

 private:
  void Record(b2Contact* contact, bool begin);
};

}  // namespace engine
