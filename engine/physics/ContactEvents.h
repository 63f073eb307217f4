#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/ContactListener.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// A contact pair that began or ended touching, ready to hand to components.
struct PhysicsEvent {
  enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
  Kind kind;
  Handle<Collider2D> a, b;  // a is the older collider
  Handle<Rigidbody2D> bodyA, bodyB;
  ContactRecord contact;
  bool afterStep = false;  // from the step, not from a collider or body leaving
};

// Turns the contact listener's begin and end records into trigger and collision calls on
// components. Records are resolved into events at once, while what they point to is alive;
// events are delivered in a stable order: pairs by the creationIndex of their colliders, the
// older collider's side first.
class ContactEvents {
 public:
  // inverseScale takes Box2D's lengths to the game's.
  ContactEvents(ContactListener& listener, float inverseScale);
  ContactEvents(const ContactEvents&) = delete;
  ContactEvents& operator=(const ContactEvents&) = delete;

  // Resolves the listener's records into queued events (afterStep: they came from a step).
  void ResolveRecords(bool afterStep);
  // Resolves, then delivers everything queued. A callback's own flush only resolves: its
  // events wait their turn behind those being delivered.
  void Flush(bool afterStep);
  // Drops the records naming a collider or body torn down without events.
  void Purge(const void* gone);

 private:
  struct PairState {
    int count = 0;  // touching fixture pairs
    int before = 0;
    uint64_t batch = 0;
    int firstBegin = -1;
    int last = -1;
    bool sensor = false;
  };

  void Resolve(std::vector<ContactRecord>& batch, std::vector<PhysicsEvent>& events);
  void Deliver(const std::vector<PhysicsEvent>& events);
  glm::vec2 FromBox2D(const b2Vec2& v) const { return {v.x * inverseScale_, v.y * inverseScale_}; }

  ContactListener& listener_;
  const float inverseScale_;
  std::unordered_map<uint64_t, PairState> pairs_;  // by the two creation indices
  std::vector<PhysicsEvent> queued_;
  bool delivering_ = false;
  uint64_t batch_ = 0;
};

}  // namespace engine
