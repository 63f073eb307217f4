// PhysicsWorld: rigid bodies joining and leaving the world, the colliders they claim, and the
// constant forces pushing them.
#include <box2d/box2d.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderFixtures.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsPose.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
  }
  return b2_dynamicBody;
}

}  // namespace

// Gives rb its Box2D body from the values stored on the component, then claims the colliders below
// it. A second call does nothing while the body exists. body_ has to be set before Claim runs,
// because Claim and OwnerOf recognise a body by that pointer.
void PhysicsWorld::AddBody(Rigidbody2D& rb) {
  if (rb.body_) return;
  const Transform& t = rb.transform();
  const Pose pose = PoseOf(t);
  b2BodyDef def;
  def.type = ToB2(rb.bodyType_);
  def.position = ToBox2D(pose.position);
  def.angle = pose.angle;
  def.linearVelocity = ToBox2D(rb.velocity_);
  // Box2D turns in radians: 180 degrees per second becomes about 3.14.
  def.angularVelocity = rb.angularVelocity_ / kDegPerRad;
  def.linearDamping = rb.drag_;
  def.angularDamping = rb.angularDrag_;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.freezeRotation_;
  def.enabled = rb.simulated_;
  def.bullet = rb.bullet_;
  // The raw address is kept here and in bodies_, so rb must stay where it is in memory until
  // DropBody has run.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = world_->CreateBody(&def);
  rb.eulerXY_ = pose.tilt;
  rb.lastPosition_ = pose.position;
  rb.lastAngle_ = pose.angle;
  rb.builtScale_ = glm::vec2(t.lossyScale());
  rb.slot_ = bodies_.size();
  bodies_.push_back(&rb);
  // Marked even when Claim finds no collider: a mass set beforehand must still reach the new body.
  MarkMassDirty(rb);
  Claim(rb, rb.gameObject(), true);
  rb.version_ = t.Version();
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
  DropBody(rb);
  FlushContacts();
}

// Shared by RemoveBody and ForgetBody, which differ in what becomes of the contacts that end. The
// velocities are saved first, while the body can still be asked, so a later AddBody starts with
// them.
void PhysicsWorld::DropBody(Rigidbody2D& rb) {
  if (!rb.body_) return;
  rb.velocity_ = FromBox2D(rb.body_->GetLinearVelocity());
  rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kDegPerRad;
  std::erase(massDirty_, &rb);
  rb.massDirty_ = false;
  std::erase(chainDirty_, &rb);
  rb.chainDirty_ = false;
  std::vector<Collider2D*> orphans;
  orphans.swap(rb.colliders_);
  rb.remoteColliders_ = 0;
  world_->DestroyBody(rb.body_);  // its touching contacts end: the listener queues them
  rb.body_ = nullptr;
  // The entry is emptied instead of erased, so the slot_ of the bodies behind it stays right.
  bodies_[rb.slot_] = nullptr;
  compact_ = true;
  // Colliders still switched on move to the next body up (or the world) at the next sync.
  for (Collider2D* c : orphans) {
    // DestroyBody has already freed these fixtures. The pointers are dropped here and must not be
    // destroyed again.
    c->fixtures_.clear();
    c->chainMember_ = false;
    c->attached_ = false;
    c->rigidbody_ = nullptr;
    if (c->live_) pending_.push_back(c);
  }
}

// Used by the destructor. RemoveBody flushes the ended contacts; here the listener is muted while
// the body goes and the events are purged of rb, whose address is about to become invalid.
void PhysicsWorld::ForgetBody(Rigidbody2D& rb) {
  listener_->muted = true;
  DropBody(rb);
  listener_->muted = false;
  events_->Purge(&rb);
}

void PhysicsWorld::ChangeBodyType(Rigidbody2D& rb) {
  // Box2D ends the body's contacts here. They are handled with the next step's, so a pair that
  // touches again at once sees no change.
  rb.body_->SetType(ToB2(rb.bodyType_));
  rb.ApplyMass();  // Box2D just reset it from the (zero) fixture densities
  if (rb.bodyType_ == RigidbodyType2D::Static) WakeAround(rb);
}

// Queues the body for one mass computation, however many fixtures change while the flag is set.
void PhysicsWorld::MarkMassDirty(Rigidbody2D& rb) {
  if (rb.massDirty_) return;
  rb.massDirty_ = true;
  massDirty_.push_back(&rb);
}

// Looks on the object itself first, then upwards. A Rigidbody2D without a body is passed over, so
// its colliders fall to the next one up. Null means the collider belongs to the static world.
Rigidbody2D* PhysicsWorld::OwnerOf(GameObject& o) const {
  for (GameObject* g = &o; g; g = g->parent())
    if (auto* rb = g->GetComponent<Rigidbody2D>(); rb && rb->body_) return rb;
  return nullptr;
}

// Walks down the tree and stops at an object whose own body exists, leaving that whole branch to
// it. isRoot skips this test for the starting object, where the body found would be rb itself.
void PhysicsWorld::Claim(Rigidbody2D& rb, GameObject& o, bool isRoot) {
  if (!isRoot)
    if (auto* other = o.GetComponent<Rigidbody2D>(); other && other->body_) return;
  for (size_t i = 0; i < o.components().size(); ++i) {
    auto* c = dynamic_cast<Collider2D*>(o.components()[i].get());
    if (!c || !c->live_ || (c->attached_ && c->rigidbody_ == &rb)) continue;
    // The collider may still hang on a body further up or on the static world. When a child gets a
    // body of its own, its colliders leave the parent's here.
    Detach(*c);
    // It is attached now, so it must not wait for an owner as well.
    std::erase(pending_, c);
    Attach(*c, &rb);
  }
  for (size_t i = 0; i < o.children().size(); ++i) Claim(rb, *o.children()[i], false);
}

void PhysicsWorld::WakeAround(Rigidbody2D& rb) {
  for (const Collider2D* c : rb.colliders_) fixtures_->WakeAround(*c);
}

void PhysicsWorld::AddConstantForce(ConstantForce2D& f) {
  f.slot_ = forces_.size();
  forces_.push_back(&f);
}

void PhysicsWorld::RemoveConstantForce(ConstantForce2D& f) {
  // The slot is checked against the pointer, so removing a force that is not in the list changes
  // nothing.
  if (f.slot_ < forces_.size() && forces_[f.slot_] == &f) {
    forces_[f.slot_] = nullptr;
    compact_ = true;
  }
}

}  // namespace engine
