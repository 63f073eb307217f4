#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderFixtures.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsPose.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/Rigidbody2D.h"

// The world and its step. Bodies are in PhysicsWorldBodies.cpp, colliders and merged chains in
// PhysicsWorldColliders.cpp; fixtures are ColliderFixtures', contact events ContactEvents',
// queries PhysicsQueries'.

namespace engine {

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), listener_(std::make_unique<ContactListener>()) {
  world_ = std::make_unique<b2World>(ToBox2D({0.0f, -9.81f}));
  world_->SetContactListener(listener_.get());
  b2BodyDef def;  // static, at the origin: world colliders use world coordinates
  staticBody_ = world_->CreateBody(&def);
  fixtures_ = std::make_unique<ColliderFixtures>(*world_, *staticBody_, scale_);
  events_ = std::make_unique<ContactEvents>(*listener_, inverseScale_);
  queries_ = std::make_unique<PhysicsQueries>(*this);
}

PhysicsWorld::~PhysicsWorld() { world_->SetContactListener(nullptr); }

glm::vec2 PhysicsWorld::gravity() const { return FromBox2D(world_->GetGravity()); }

void PhysicsWorld::SetGravity(glm::vec2 gravity) { world_->SetGravity(ToBox2D(gravity)); }

b2Vec2 PhysicsWorld::ToBox2D(glm::vec2 v) const { return {v.x * scale_, v.y * scale_}; }

glm::vec2 PhysicsWorld::FromBox2D(const b2Vec2& v) const {
  return {v.x * inverseScale_, v.y * inverseScale_};
}

int PhysicsWorld::bodyCount() const { return world_->GetBodyCount() - 1; }

long long PhysicsWorld::caughtDrops() const { return listener_->caught(); }

// ---------------------------------------------------------------- stepping

void PhysicsWorld::Step(float dt) {
  SyncTransforms();
  ApplyConstantForces();
  b2AABB reach;
  const bool anyFixed = FixedReach(reach);
  SweepOnlyNearTheFixedWorld(anyFixed ? &reach : nullptr);
  const int n = SubSteps(dt, anyFixed ? &reach : nullptr);
  // Forces are kept over the sub-steps: each pushes for its share of the step.
  world_->SetAutoClearForces(n == 1);
  sweepHits_ = 0;
  for (int i = 0; i < n; ++i) {
    if (i > 0) MarkStepStart();
    listener_->BeginStep(trimContinuous, kShortSweep * scale_);
    world_->Step(dt / static_cast<float>(n), velocityIterations, positionIterations);
    if (trimContinuous) WatchFastLines();
    listener_->EndStep();
    sweepHits_ += listener_->hits();
    // Each sub-step's reports stand alone: a trigger passed within the step is still entered.
    if (n > 1) events_->ResolveRecords(true);
  }
  if (n > 1) {
    world_->ClearForces();
    world_->SetAutoClearForces(true);
  }
  WriteBack();
}

void PhysicsWorld::WatchFastLines() {
  const float far = kFastLine * scale_;
  for (Rigidbody2D* rb : bodies_) {
    if (!rb || !rb->bullet_ || !rb->body_ || !rb->body_->IsBullet()) continue;
    const b2Vec2 at = rb->body_->GetPosition();
    const b2Vec2 moved = at - b2Vec2(rb->stepStart_.x, rb->stepStart_.y);
    if (moved.LengthSquared() > far * far) listener_->Watch(*rb->body_);
  }
}

void PhysicsWorld::ApplyConstantForces() {
  for (ConstantForce2D* f : forces_) {
    if (!f) continue;
    Rigidbody2D* rb = f->rigidbody_.get();
    if (!rb) {
      rb = f->GetComponent<Rigidbody2D>();
      if (!rb) continue;
      f->rigidbody_ = Handle<Rigidbody2D>(rb);
    }
    b2Body* b = rb->body_;
    if (!b || b->GetType() != b2_dynamicBody) continue;
    if (f->force.x != 0 || f->force.y != 0) rb->AddForce(f->force);
    if (f->torque != 0) rb->AddTorque(f->torque);
  }
}

bool PhysicsWorld::FixedReach(b2AABB& reach) const {
  bool any = false;
  for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() == b2_dynamicBody) continue;
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, b->GetTransform(), i);
        if (any)
          reach.Combine(box);
        else
          reach = box;
        any = true;
      }
    }
  }
  const float margin = kFixedReach * scale_;
  reach.lowerBound -= b2Vec2(margin, margin);
  reach.upperBound += b2Vec2(margin, margin);
  return any;
}

namespace {
// Below the box and still falling: a body dropped off the screen for good (gravity never brings
// it back). One thrown sideways or up may come back, and keeps its speed.
bool LeavingFor(const b2Body& body, const b2AABB& box) {
  return body.GetWorldCenter().y < box.lowerBound.y && body.GetLinearVelocity().y <= 0;
}
}  // namespace

void PhysicsWorld::SweepOnlyNearTheFixedWorld(const b2AABB* reach) {
  // A line gone past every shelf and wall has nothing left to pass through; a clump of them
  // falling together as bullets would sweep against each other for nothing.
  for (Rigidbody2D* rb : bodies_) {
    if (!rb || !rb->bullet_ || !rb->body_) continue;
    const bool sweep = !reach || !LeavingFor(*rb->body_, *reach);
    if (rb->body_->IsBullet() != sweep) rb->body_->SetBullet(sweep);
  }
}

int PhysicsWorld::SubSteps(float dt, const b2AABB* reach) const {
  if (maxSubSteps <= 1) return 1;
  // Box2D holds a body to b2_maxTranslation per step; a body past most of that in one step
  // is split into enough sub-steps to stay under it. Read from the state, so replays repeat.
  // A body leaving the fixed world for good does not count: a line that fell off the screen
  // would otherwise make every later step cost several.
  float fastest = 0;
  for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() == b2_staticBody || !b->IsAwake() || !b->IsEnabled()) continue;
    if (reach && LeavingFor(*b, *reach)) continue;
    fastest = std::max(fastest, b->GetLinearVelocity().LengthSquared());
  }
  const float move = std::sqrt(fastest) * dt;
  const float room = kSubStepShare * b2_maxTranslation;
  if (move < room) return 1;
  return std::clamp(static_cast<int>(std::ceil(move / room)), 2, maxSubSteps);
}

void PhysicsWorld::MarkStepStart() {
  for (Rigidbody2D* rb : bodies_) {
    if (!rb) continue;
    rb->awakeBeforeStep_ = rb->awakeBeforeStep_ || rb->body_->IsAwake();
    const b2Vec2 at = rb->body_->GetPosition();
    rb->stepStart_ = {at.x, at.y};
    const b2Rot& q = rb->body_->GetTransform().q;
    rb->stepStartTurn_ = {q.c, q.s};
    rb->stepStartAngle_ = rb->body_->GetAngle();
  }
}

void PhysicsWorld::SyncTransforms() {
  SyncPending();
  CompactLists();
  std::vector<Collider2D*> moved;
  for (Rigidbody2D* rb : bodies_) {
    if (!rb) continue;
    const uint64_t v = rb->transform().Version();
    if (v != rb->version_) {
      PushPose(*rb);
      rb->version_ = v;
    }
    // The step that puts a body to sleep still moves it: write that one back too.
    rb->awakeBeforeStep_ = rb->body_->IsAwake();
    const b2Vec2 at = rb->body_->GetPosition();
    rb->stepStart_ = {at.x, at.y};
    const b2Rot& q = rb->body_->GetTransform().q;
    rb->stepStartTurn_ = {q.c, q.s};
    rb->stepStartAngle_ = rb->body_->GetAngle();
    if (rb->remoteColliders_ == 0) continue;
    // Colliders on objects below the body: moved relative to it (or re-parented) by code.
    for (Collider2D* c : rb->colliders_)
      if (&c->gameObject() != &rb->gameObject() && c->transform().Version() - v != c->builtVersion_)
        moved.push_back(c);
  }
  for (Collider2D* c : staticColliders_)
    if (c->transform().Version() != c->builtVersion_) moved.push_back(c);
  for (Collider2D* c : moved) RebuildCollider(*c);
  SyncPending();
}

void PhysicsWorld::SyncPending() {
  if (!pending_.empty()) {
    std::vector<Collider2D*> list;
    list.swap(pending_);
    for (Collider2D* c : list)
      if (c->live_ && !c->attached_) Attach(*c, OwnerOf(c->gameObject()));
  }
  if (!chainDirty_.empty()) {
    std::vector<Rigidbody2D*> list;
    list.swap(chainDirty_);
    for (Rigidbody2D* rb : list)
      if (rb->chainDirty_) RebuildChain(*rb);
  }
  if (!massDirty_.empty()) {
    std::vector<Rigidbody2D*> list;
    list.swap(massDirty_);
    for (Rigidbody2D* rb : list)
      if (rb->massDirty_) rb->ApplyMass();
  }
}

void PhysicsWorld::CompactLists() {
  if (!compact_) return;
  compact_ = false;
  std::erase(bodies_, nullptr);
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->slot_ = i;
  std::erase(forces_, nullptr);
  for (size_t i = 0; i < forces_.size(); ++i) forces_[i]->slot_ = i;
}

void PhysicsWorld::PushPose(Rigidbody2D& rb) {
  const Transform& t = rb.transform();
  const Pose p = PoseOf(t);
  rb.body_->SetTransform(ToBox2D(p.position), p.angle);
  rb.eulerXY_ = p.tilt;
  rb.lastPosition_ = p.position;
  rb.lastAngle_ = p.angle;
  const glm::vec2 scale(t.lossyScale());
  if (scale != rb.builtScale_) {
    rb.builtScale_ = scale;
    const std::vector<Collider2D*> colliders = rb.colliders_;
    for (Collider2D* c : colliders) RebuildCollider(*c);
  } else if (rb.body_->GetType() == b2_staticBody) {
    WakeAround(rb);  // Box2D does not wake what a static body is moved into
  }
  rb.body_->SetAwake(true);
}

void PhysicsWorld::WriteBack() {
  // Bodies under a parent need its matrices; siblings share them, so keep the last one.
  struct ParentCache {
    const Transform* parent = nullptr;
    uint64_t version = 0;
    glm::mat4 toWorld{1}, toLocal{1};
    bool flat = true;  // turned about z only
    float angle = 0;   // degrees
  } cache;
  for (Rigidbody2D* rb : bodies_) {
    if (!rb) continue;
    const b2Body* b = rb->body_;
    if (b->GetType() == b2_staticBody || !(b->IsAwake() || rb->awakeBeforeStep_) || !b->IsEnabled())
      continue;
    const glm::vec2 p = FromBox2D(b->GetPosition());
    const float a = b->GetAngle();
    const bool moved = p.x != rb->lastPosition_.x || p.y != rb->lastPosition_.y;
    const bool turned = a != rb->lastAngle_;
    if (!moved && !turned) continue;
    rb->lastPosition_ = {p.x, p.y};
    rb->lastAngle_ = a;
    Transform& t = rb->transform();
    const float degrees = a * kDegPerRad;
    const Transform* parent = t.parent();
    if (!parent) {
      if (moved) t.SetLocalPosition({p.x, p.y, t.localPosition().z});
      if (turned) t.SetLocalEulerAngles({rb->eulerXY_.x, rb->eulerXY_.y, degrees});
      continue;
    }
    const uint64_t pv = parent->Version();
    if (cache.parent != parent || cache.version != pv) {
      cache.parent = parent;
      cache.version = pv;
      cache.toWorld = parent->localToWorldMatrix();
      cache.toLocal = glm::inverse(cache.toWorld);
      const glm::quat q = parent->rotation();
      cache.flat = std::fabs(q.x) < 1e-6f && std::fabs(q.y) < 1e-6f;
      cache.angle = parent->eulerAngles().z;
    }
    if (moved) {
      const float z = (cache.toWorld * glm::vec4(t.localPosition(), 1.0f)).z;
      t.SetLocalPosition(glm::vec3(cache.toLocal * glm::vec4(p.x, p.y, z, 1.0f)));
    }
    if (turned) {
      if (cache.flat)
        t.SetLocalEulerAngles({rb->eulerXY_.x, rb->eulerXY_.y, degrees - cache.angle});
      else
        t.SetEulerAngles({rb->eulerXY_.x, rb->eulerXY_.y, degrees});
    }
  }
  // Our own writes (and those to parents) are not moves by code.
  for (Rigidbody2D* rb : bodies_)
    if (rb) rb->version_ = rb->transform().Version();
}

// ---------------------------------------------------------------- events and queries

void PhysicsWorld::DeliverEvents() { events_->Flush(true); }

void PhysicsWorld::FlushContacts(bool afterStep) { events_->Flush(afterStep); }

Collider2D* PhysicsWorld::OverlapPoint(glm::vec2 point, const QueryFilter& filter) {
  if (autoSyncTransforms)
    SyncTransforms();
  else
    SyncPending();
  return queries_->PointQuery(point, filter);
}

RaycastHit2D PhysicsWorld::Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                   const QueryFilter& filter) {
  if (autoSyncTransforms)
    SyncTransforms();
  else
    SyncPending();
  return queries_->Raycast(origin, direction, distance, filter);
}

}  // namespace engine
