#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/physics/QueryFilter.h"
#include "engine/physics/RaycastHit2D.h"

class b2Body;
class b2Shape;
class b2World;
struct b2AABB;
struct b2Vec2;

namespace engine {

class Collider2D;
class ColliderFixtures;
class ConstantForce2D;
class ContactEvents;
class ContactListener;
class Engine;
class GameObject;
class PhysicsQueries;
class Rigidbody2D;
class Transform;

// The Box2D world of the running scene: gravity (0, -9.81), 8 velocity and 6 position
// iterations, stepped at the engine's fixed step.
//
// Box2D's world is kLengthScale times larger than the game's. Its fixed margins, slops and
// limits are made for bodies about a metre across, and a drop is 0.12: with 0.1 of margin round
// every shape, most pairs Box2D tracks among piled drops never touch. Scaled up, the margins
// shrink against the shapes. Everything the game sees stays in its own units: positions, sizes,
// velocities, forces, masses, contact points, ray hits, bounds. Masses are not scaled, so Box2D
// sees inertia scaled by the square of the scale, forces and impulses by the scale, torques by
// its square. Bounces still need 1 unit per second. Only code reading Box2D's objects directly
// (body(), world()) sees its units.
//
// Scaled up, Box2D's slop is a quarter of what it was against a drop, and a pile under gravity
// sinks past it every step: 6 position passes (it stops early once the pile is resolved) let a
// pile settle as fast as it did in an unscaled world with 3.
//
// Box2D's own speed limit (2 of its lengths per step) is 100 / kLengthScale units per second:
// a step where an awake body moves more than kSubStepShare of it is taken in equal sub-steps
// (2 to maxSubSteps, from the bodies' speeds before the step, so a replay repeats), keeping the
// unscaled world's 100 units per second. Forces push through every sub-step; each sub-step's
// contacts are resolved on their own, so a trigger passed within the step is entered and left.
// A body leaving the fixed world for good (fallen off the screen) asks for none, and is not
// swept as a bullet there; two lines are never swept against each other (see ContactListener).
//
// Box2D's continuous collision (every moving body against static and kinematic ones, bullets
// against everything) is kept for the pairs that could pass through each other in a step: see
// ContactListener. kShortSweep is the longest move a pair may make against each other in a
// step without it.
//
// Bodies and colliders join it from their OnEnable and leave it from their OnDisable. Colliders
// without a body sit on one static world body, placed by their object's world transform.
// Before each step, bodies whose transform code moved are teleported there (and woken); after
// it, awake bodies write their pose back. Contacts are copied into a queue during the step and
// delivered after it (DeliverEvents), or at once when a collider or body leaves (ContactEvents).
//
// PhysicsWorld.cpp steps the world; PhysicsWorldBodies.cpp and PhysicsWorldColliders.cpp keep
// which collider belongs to which body. The parts it owns: ColliderFixtures makes colliders'
// Box2D fixtures, CircleChainMerger picks a merged chain's shapes, ContactEvents turns contacts
// into calls, PhysicsQueries answers the queries.
//
// Query rules (Physics2D::Raycast, Physics2D::OverlapPoint):
//  - each query brings its own QueryFilter (triggers, rays starting inside colliders); the
//    world keeps no query setting of its own.
//  - a zero direction or zero distance asks what contains the start point.
//  - where several colliders contain a point, a solid one wins over a trigger, and among equals
//    the one with the highest creationIndex (the latest to wake): a stone inside a draw zone is
//    what the finger finds there, whichever was made first. A ray meeting several at the same
//    distance reports the highest creationIndex.
//  - members of a merged chain of circles without a shape of their own are not found; the kept
//    member nearby is (Rigidbody2D::mergeChildCircles).
//  - queries see bodies where the last step left them; call SyncTransforms (or turn on
//    autoSyncTransforms) to see moves made by code since.
class PhysicsWorld {
 public:
  static constexpr float kMaxRayLength = 10000.0f;  // rays of infinite distance stop here
  // A power of two: positions go into Box2D and come back exactly. With trimContinuous, x4
  // takes a poured level's step to about half of an unscaled world's.
  static constexpr float kLengthScale = 4.0f;
  // Less than half of anything a drop (0.12 across) or a line meets.
  static constexpr float kShortSweep = 0.03f;
  static constexpr float kSubStepShare = 0.8f;  // of Box2D's speed limit
  // Bodies further than this (game units) below every static and kinematic collider, and
  // still falling, have nothing left to hit: they never ask for sub-steps and are not swept
  // as bullets.
  static constexpr float kFixedReach = 5.0f;
  // A line moving this far in a step (2.5 units a second) may press a drop it holds through
  // itself: after such a step, drops inside it are put back on their side (ContactListener).
  static constexpr float kFastLine = 0.05f;

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One physics step: push moved transforms into bodies, step, read bodies back.
  void Step(float dt);
  // Contact and trigger callbacks gathered during the step, delivered in a stable order:
  // pairs by the creationIndex of their colliders, the older collider's side first.
  void DeliverEvents();
  // Pushes transforms moved by code into the bodies now (Step does this itself).
  void SyncTransforms();

  bool autoSyncTransforms = false;
  // Leave out of Box2D's continuous collision the pairs that cannot pass through each other
  // in the step (ContactListener).
  bool trimContinuous = true;
  // The most sub-steps a fast step is split into (1: never split).
  int maxSubSteps = 4;
  int velocityIterations = 8;
  int positionIterations = 6;
  glm::vec2 gravity() const;
  void SetGravity(glm::vec2 gravity);

  RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                       const QueryFilter& filter = {});
  Collider2D* OverlapPoint(glm::vec2 point, const QueryFilter& filter = {});

  b2World& world() { return *world_; }
  const b2World& world() const { return *world_; }
  float lengthScale() const { return scale_; }
  // Game lengths to Box2D's and back (positions, velocities, forces).
  b2Vec2 ToBox2D(glm::vec2 v) const;
  glm::vec2 FromBox2D(const b2Vec2& v) const;
  int bodyCount() const;
  // Hits Box2D's continuous sweep handled in the last step (all its sub-steps).
  int sweepHits() const { return sweepHits_; }
  // Drops put back where they met a line after its hits for a step ran out, since the start.
  long long caughtDrops() const;
  // Colliders switched on (in the world or waiting for a body).
  int colliderCount() const { return liveColliders_; }

  // --- Called by the physics components.
  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);
  void ForgetBody(Rigidbody2D& rb);  // torn down without OnDisable: no events
  void ChangeBodyType(Rigidbody2D& rb);
  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c);
  void ForgetCollider(Collider2D& c);
  void RebuildCollider(Collider2D& c);
  void UpdateMaterial(Collider2D& c);
  void AddConstantForce(ConstantForce2D& f);
  void RemoveConstantForce(ConstantForce2D& f);
  void WakeAround(Rigidbody2D& rb);
  // The body's merged chain is chosen again (its merge setting changed).
  void ReshapeChain(Rigidbody2D& rb);
  // The shapes a collider has, or would have, in its body's space (for the mass of a chain).
  void ForEachShape(const Collider2D& c, const std::function<void(const b2Shape&)>& sink) const;
  uint32_t NextColliderIndex() { return ++colliderCount_; }
  // Handles the queued contacts now. Called by anything that ends contacts of a component
  // about to go away, so the queue never outlives what it points to.
  void FlushContacts(bool afterStep = false);

 private:
  // The box of every static and kinematic collider, grown by kFixedReach; false without any.
  bool FixedReach(b2AABB& reach) const;
  void SweepOnlyNearTheFixedWorld(const b2AABB* reach);
  // Sub-steps this step needs so nothing meets Box2D's speed limit.
  int SubSteps(float dt, const b2AABB* reach) const;
  void ApplyConstantForces();
  // Lines that moved more than kFastLine in the step: the listener checks their drops.
  void WatchFastLines();
  void MarkStepStart();
  void SyncPending();
  void CompactLists();
  Rigidbody2D* OwnerOf(GameObject& o) const;
  void Claim(Rigidbody2D& rb, GameObject& o, bool isRoot);
  void Attach(Collider2D& c, Rigidbody2D* rb);
  void Detach(Collider2D& c);
  bool IsChainCandidate(const Collider2D& c, const Rigidbody2D* rb) const;
  void BuildFixtures(Collider2D& c);
  void CreateFixtures(Collider2D& c);
  void MarkChainDirty(Rigidbody2D& rb);
  void RebuildChain(Rigidbody2D& rb);
  void DestroyFixtures(Collider2D& c);
  void MarkMassDirty(Rigidbody2D& rb);
  void DropBody(Rigidbody2D& rb);
  void PushPose(Rigidbody2D& rb);
  void WriteBack();

  Engine& engine_;
  const float scale_ = kLengthScale;
  const float inverseScale_ = 1.0f / kLengthScale;
  std::unique_ptr<ContactListener> listener_;
  std::unique_ptr<b2World> world_;
  b2Body* staticBody_ = nullptr;
  std::vector<Rigidbody2D*> bodies_;  // enable order; null where removed until compacted
  std::vector<ConstantForce2D*> forces_;
  bool compact_ = false;
  std::vector<Collider2D*> staticColliders_;
  std::vector<Collider2D*> pending_;  // switched on, waiting for a body
  std::vector<Rigidbody2D*> massDirty_;
  std::vector<Rigidbody2D*> chainDirty_;
  uint32_t colliderCount_ = 0;
  int liveColliders_ = 0;
  int sweepHits_ = 0;
  std::unique_ptr<ColliderFixtures> fixtures_;
  std::unique_ptr<PhysicsQueries> queries_;
  std::unique_ptr<ContactEvents> events_;
};

}  // namespace engine
