#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// A contact pair that began or ended touching, ready to hand to components.
struct PhysicsEvent {
  enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
  Kind kind;
  Handle<Collider2D> a, b;  // a is the older collider
  Handle<Rigidbody2D> bodyA, bodyB;
  ContactRecord contact;
  bool afterStep = false;  // from the step, not from a collider or body leaving
};

namespace {
constexpr float kDegPerRad = 57.29577951308232f;

glm::vec2 ToGlm(const b2Vec2& v) { return {v.x, v.y}; }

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

struct Pose {
  glm::vec2 position;
  float angle;     // radians
  glm::vec2 tilt;  // Euler x and y, degrees
};

Pose PoseOf(const Transform& t) {
  const glm::vec3 p = t.position();
  const glm::vec3 e = t.eulerAngles();
  // Code may move an object anywhere; Box2D gets a pose inside its world.
  return {LimitedPosition({p.x, p.y}, t.gameObject()),
          LimitedAngle(glm::radians(e.z) + 0.0f, t.gameObject()),
          {e.x, e.y}};
}

bool InDyingTree(const GameObject& o) {
  for (const GameObject* g = &o; g; g = g->parent())
    if (g->IsDestroyRequested()) return true;
  return false;
}

const PhysicsMaterial2D* MaterialOf(const Collider2D& c) {
  if (c.sharedMaterial()) return c.sharedMaterial().get();
  if (const Rigidbody2D* rb = c.attachedRigidbody(); rb && rb->sharedMaterial())
    return rb->sharedMaterial().get();
  return nullptr;
}

Collider2D* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// Keeps the hit a deterministic rule prefers: nearest, then the latest collider.
bool Prefer(float fraction, const Collider2D* c, float bestFraction, const Collider2D* best) {
  if (!best) return true;
  if (fraction != bestFraction) return fraction < bestFraction;
  return c->creationIndex() > best->creationIndex();
}

class WakeQuery : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* f) override {
    b2Body* b = f->GetBody();
    if (b->GetType() != b2_staticBody && !b->IsAwake()) bodies.push_back(b);
    return true;
  }
  std::vector<b2Body*> bodies;
};

class PointQueryCallback : public b2QueryCallback {
 public:
  PointQueryCallback(b2Vec2 p, bool triggers) : point(p), hitTriggers(triggers) {}
  bool ReportFixture(b2Fixture* f) override {
    const bool sensor = f->IsSensor();
    if (!hitTriggers && sensor) return true;
    Collider2D* c = ColliderOf(f);
    if (!c || !Beats(c, sensor)) return true;
    if (f->TestPoint(point)) {
      best = c;
      bestIsSensor = sensor;
    }
    return true;
  }
  // Solid before trigger, then the newest.
  bool Beats(const Collider2D* c, bool sensor) const {
    if (!best) return true;
    if (sensor != bestIsSensor) return !sensor;
    return c->creationIndex() > best->creationIndex();
  }
  b2Vec2 point;
  bool hitTriggers;
  Collider2D* best = nullptr;
  bool bestIsSensor = false;
};

class RayCallback : public b2RayCastCallback {
 public:
  explicit RayCallback(bool triggers) : hitTriggers(triggers) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
    if (!hitTriggers && f->IsSensor()) return -1.0f;  // ignore, keep going
    Collider2D* c = ColliderOf(f);
    if (!c) return -1.0f;
    if (Prefer(fraction, c, bestFraction, best)) {
      best = c;
      bestFraction = fraction;
      point = p;
      normal = n;
    }
    return fraction;  // nothing beyond this can be closer
  }
  bool hitTriggers;
  Collider2D* best = nullptr;
  float bestFraction = 1.0f;
  b2Vec2 point{0, 0}, normal{0, 0};
};

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), listener_(std::make_unique<ContactListener>()) {
  world_ = std::make_unique<b2World>(ToBox2D({0.0f, -9.81f}));
  world_->SetContactListener(listener_.get());
  b2BodyDef def;  // static, at the origin: world colliders use world coordinates
  staticBody_ = world_->CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() { world_->SetContactListener(nullptr); }

glm::vec2 PhysicsWorld::gravity() const { return FromBox2D(world_->GetGravity()); }
void PhysicsWorld::SetGravity(glm::vec2 gravity) { world_->SetGravity(ToBox2D(gravity)); }
b2Vec2 PhysicsWorld::ToBox2D(glm::vec2 v) const { return {v.x * scale_, v.y * scale_}; }
glm::vec2 PhysicsWorld::FromBox2D(const b2Vec2& v) const {
  return {v.x * inverseScale_, v.y * inverseScale_};
}
int PhysicsWorld::bodyCount() const { return world_->GetBodyCount() - 1; }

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
  for (int i = 0; i < n; ++i) {
    if (i > 0) MarkStepStart();
    listener_->BeginStep(trimContinuous, kShortSweep * scale_);
    world_->Step(dt / static_cast<float>(n), velocityIterations, positionIterations);
    listener_->EndStep();
    // Each sub-step's reports stand alone: a trigger passed within the step is still entered.
    if (n > 1) ResolveRecords(true);
  }
  if (n > 1) {
    world_->ClearForces();
    world_->SetAutoClearForces(true);
  }
  WriteBack();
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
  }
}

void PhysicsWorld::DeliverEvents() { FlushContacts(true); }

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

// ---------------------------------------------------------------- bodies

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
  if (rb.body_) return;
  const Transform& t = rb.transform();
  const Pose pose = PoseOf(t);
  b2BodyDef def;
  def.type = ToB2(rb.bodyType_);
  def.position = ToBox2D(pose.position);
  def.angle = pose.angle;
  def.linearVelocity = ToBox2D(rb.velocity_);
  def.angularVelocity = rb.angularVelocity_ / kDegPerRad;
  def.linearDamping = rb.drag_;
  def.angularDamping = rb.angularDrag_;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.freezeRotation_;
  def.enabled = rb.simulated_;
  def.bullet = rb.bullet_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = world_->CreateBody(&def);
  rb.eulerXY_ = pose.tilt;
  rb.lastPosition_ = pose.position;
  rb.lastAngle_ = pose.angle;
  rb.builtScale_ = glm::vec2(t.lossyScale());
  rb.slot_ = bodies_.size();
  bodies_.push_back(&rb);
  MarkMassDirty(rb);
  Claim(rb, rb.gameObject(), true);
  rb.version_ = t.Version();
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
  DropBody(rb);
  FlushContacts();
}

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
  bodies_[rb.slot_] = nullptr;
  compact_ = true;
  // Colliders still switched on move to the next body up (or the world) at the next sync.
  for (Collider2D* c : orphans) {
    c->fixtures_.clear();
    c->chainMember_ = false;
    c->attached_ = false;
    c->rigidbody_ = nullptr;
    if (c->live_) pending_.push_back(c);
  }
}

void PhysicsWorld::ForgetBody(Rigidbody2D& rb) {
  listener_->muted = true;
  DropBody(rb);
  listener_->muted = false;
  PurgeRecords(&rb);
}

void PhysicsWorld::ChangeBodyType(Rigidbody2D& rb) {
  // Box2D ends the body's contacts here. They are handled with the next step's, so a pair that
  // touches again at once sees no change.
  rb.body_->SetType(ToB2(rb.bodyType_));
  rb.ApplyMass();  // Box2D just reset it from the (zero) fixture densities
  if (rb.bodyType_ == RigidbodyType2D::Static) WakeAround(rb);
}

void PhysicsWorld::MarkMassDirty(Rigidbody2D& rb) {
  if (rb.massDirty_) return;
  rb.massDirty_ = true;
  massDirty_.push_back(&rb);
}

Rigidbody2D* PhysicsWorld::OwnerOf(GameObject& o) const {
  for (GameObject* g = &o; g; g = g->parent())
    if (auto* rb = g->GetComponent<Rigidbody2D>(); rb && rb->body_) return rb;
  return nullptr;
}

void PhysicsWorld::Claim(Rigidbody2D& rb, GameObject& o, bool isRoot) {
  if (!isRoot)
    if (auto* other = o.GetComponent<Rigidbody2D>(); other && other->body_) return;
  for (size_t i = 0; i < o.components().size(); ++i) {
    auto* c = dynamic_cast<Collider2D*>(o.components()[i].get());
    if (!c || !c->live_ || (c->attached_ && c->rigidbody_ == &rb)) continue;
    Detach(*c);
    std::erase(pending_, c);
    Attach(*c, &rb);
  }
  for (size_t i = 0; i < o.children().size(); ++i) Claim(rb, *o.children()[i], false);
}

void PhysicsWorld::WakeAround(Rigidbody2D& rb) {
  for (Collider2D* c : rb.colliders_) WakeAround(*c);
}

void PhysicsWorld::WakeAround(Collider2D& c) {
  // A static shape begins no contact with a sleeping body: wake what it now overlaps.
  WakeQuery query;
  for (const b2Fixture* f : c.fixtures_) {
    const b2Shape* shape = f->GetShape();
    for (int32 child = 0; child < shape->GetChildCount(); ++child) {
      b2AABB box;
      shape->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
      world_->QueryAABB(&query, box);
    }
  }
  for (b2Body* b : query.bodies) b->SetAwake(true);
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::AddCollider(Collider2D& c) {
  if (c.creationIndex_ == 0) c.creationIndex_ = NextColliderIndex();
  c.live_ = true;
  if (!c.attached_) Attach(c, OwnerOf(c.gameObject()));
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
  c.live_ = false;
  std::erase(pending_, &c);
  Detach(c);
  FlushContacts();
}

void PhysicsWorld::ForgetCollider(Collider2D& c) {
  c.live_ = false;
  std::erase(pending_, &c);
  listener_->muted = true;
  Detach(c);
  listener_->muted = false;
  PurgeRecords(&c);
}

void PhysicsWorld::RebuildCollider(Collider2D& c) {
  if (!c.attached_) return;
  Rigidbody2D* owner = OwnerOf(c.gameObject());
  if (owner != c.rigidbody_ || c.chainMember_ != IsChainCandidate(c, owner)) {
    Detach(c);
    Attach(c, owner);
    return;
  }
  DestroyFixtures(c);
  BuildFixtures(c);
}

void PhysicsWorld::ReshapeChain(Rigidbody2D& rb) {
  const std::vector<Collider2D*> colliders = rb.colliders_;
  for (Collider2D* c : colliders)
    if (c->chainMember_ != IsChainCandidate(*c, &rb)) {
      Detach(*c);
      Attach(*c, &rb);
    }
  FlushContacts();
}

void PhysicsWorld::UpdateMaterial(Collider2D& c) {
  const PhysicsMaterial2D* m = MaterialOf(c);
  for (b2Fixture* f : c.fixtures_) {
    f->SetFriction(m ? m->friction() : PhysicsMaterial2D::kDefaultFriction);
    f->SetRestitution(m ? m->bounciness() : PhysicsMaterial2D::kDefaultBounciness);
    // Contacts mix the two fixtures' values when they begin: mix them again.
    for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next)
      if (e->contact->GetFixtureA() == f || e->contact->GetFixtureB() == f) {
        e->contact->ResetFriction();
        e->contact->ResetRestitution();
      }
  }
}

void PhysicsWorld::Attach(Collider2D& c, Rigidbody2D* rb) {
  c.attached_ = true;
  c.rigidbody_ = rb;
  if (rb) {
    rb->colliders_.push_back(&c);
    if (&c.gameObject() != &rb->gameObject()) ++rb->remoteColliders_;
    c.chainMember_ = IsChainCandidate(c, rb);
    if (c.chainMember_) MarkMassDirty(*rb);
  } else {
    staticColliders_.push_back(&c);
  }
  BuildFixtures(c);
}

void PhysicsWorld::Detach(Collider2D& c) {
  if (!c.attached_) return;
  DestroyFixtures(c);
  if (Rigidbody2D* rb = c.rigidbody_) {
    if (c.chainMember_) MarkChainDirty(*rb);  // a gap may open where it stood
    c.chainMember_ = false;
    std::erase(rb->colliders_, &c);
    if (&c.gameObject() != &rb->gameObject()) --rb->remoteColliders_;
    MarkMassDirty(*rb);
  } else {
    std::erase(staticColliders_, &c);
  }
  c.attached_ = false;
  c.rigidbody_ = nullptr;
}

bool PhysicsWorld::IsChainCandidate(const Collider2D& c, const Rigidbody2D* rb) const {
  return rb && rb->mergeChildCircles_ && &c.gameObject() != &rb->gameObject() && !c.isTrigger_ &&
         dynamic_cast<const CircleCollider2D*>(&c);
}

void PhysicsWorld::BuildFixtures(Collider2D& c) {
  // A chain member's shape waits until the whole chain is known (the next sync).
  if (c.chainMember_) {
    MarkChainDirty(*c.rigidbody_);
    return;
  }
  CreateFixtures(c);
}

void PhysicsWorld::MarkChainDirty(Rigidbody2D& rb) {
  if (rb.chainDirty_) return;
  rb.chainDirty_ = true;
  chainDirty_.push_back(&rb);
}

namespace {
void CollectChain(const GameObject& o, const Rigidbody2D& rb, std::vector<Collider2D*>& out) {
  for (const auto& child : o.children()) {
    for (const auto& component : child->components())
      if (auto* c = dynamic_cast<Collider2D*>(component.get()); c && c->attachedRigidbody() == &rb)
        out.push_back(c);
    CollectChain(*child, rb, out);
  }
}
}  // namespace

void PhysicsWorld::RebuildChain(Rigidbody2D& rb) {
  rb.chainDirty_ = false;
  std::vector<Collider2D*> members;  // in the order of the tree: along the stroke
  CollectChain(rb.gameObject(), rb, members);
  std::erase_if(members, [](const Collider2D* c) { return !c->chainMember_; });
  struct Circle {
    glm::vec2 centre;
    float radius;
  };
  std::vector<Circle> circles(members.size(), Circle{{0, 0}, 0});
  for (size_t i = 0; i < members.size(); ++i)
    ForEachShape(*members[i], [&](const b2Shape& shape) {
      const auto& circle = static_cast<const b2CircleShape&>(shape);
      circles[i] = {ToGlm(circle.m_p), circle.m_radius};
    });
  // Keep a member whenever the next one would be more than a radius from the last kept: kept
  // circles overlap so deeply that no drop finds a gap, and the outline stays within about
  // 0.013 radii of the chain's.
  std::vector<bool> keep(members.size(), false);
  size_t last = 0;
  for (size_t i = 0; i < members.size(); ++i) {
    if (i == 0 || i + 1 == members.size()) {
      keep[i] = true;
      last = i;
      continue;
    }
    const float reach = std::min(circles[last].radius, circles[i + 1].radius);
    if (glm::distance(circles[last].centre, circles[i + 1].centre) > reach * 1.0001f) {
      keep[i] = true;
      last = i;
    }
  }
  for (size_t i = 0; i < members.size(); ++i) {
    Collider2D& c = *members[i];
    if (!keep[i]) {
      DestroyFixtures(c);
      c.builtVersion_ = BuiltVersion(c);  // placed, though shapeless
    } else if (c.fixtures_.empty()) {
      CreateFixtures(c);
    }
  }
  MarkMassDirty(rb);
}

void PhysicsWorld::ForEachShape(const Collider2D& c,
                                const std::function<void(const b2Shape&)>& sink) const {
  Rigidbody2D* rb = c.rigidbody_;
  const Transform& t = c.transform();
  const bool remote = rb && &c.gameObject() != &rb->gameObject();
  Collider2D::ShapeFrame frame;
  if (rb && !remote) {
    // The common case, kept exact: the body sits on the collider's own object.
    const glm::vec3 s = t.lossyScale();
    frame.axisX = {s.x * scale_, 0.0f};
    frame.axisY = {0.0f, s.y * scale_};
  } else {
    const glm::mat4 m = t.localToWorldMatrix();
    frame.axisX = glm::vec2(m[0]);
    frame.axisY = glm::vec2(m[1]);
    frame.origin = glm::vec2(m[3]);
    if (rb) {
      const Pose p = PoseOf(rb->transform());
      const float cs = std::cos(p.angle), sn = std::sin(p.angle);
      auto toBody = [&](glm::vec2 v) {
        return glm::vec2(cs * v.x + sn * v.y, -sn * v.x + cs * v.y);
      };
      frame.axisX = toBody(frame.axisX);
      frame.axisY = toBody(frame.axisY);
      frame.origin = toBody(frame.origin - p.position);
    }
    frame.axisX *= scale_;
    frame.axisY *= scale_;
    frame.origin *= scale_;
  }
  c.BuildShapes(frame, sink);
}

// What SyncTransforms compares to see whether code moved a collider since its shapes were placed.
uint64_t PhysicsWorld::BuiltVersion(const Collider2D& c) {
  const Rigidbody2D* rb = c.rigidbody_;
  const uint64_t v = c.transform().Version();
  if (!rb) return v;
  return &c.gameObject() != &rb->gameObject() ? v - rb->transform().Version() : 0;
}

void PhysicsWorld::CreateFixtures(Collider2D& c) {
  Rigidbody2D* rb = c.rigidbody_;
  b2Body* body = rb ? rb->body_ : staticBody_;
  c.builtVersion_ = BuiltVersion(c);

  const PhysicsMaterial2D* m = MaterialOf(c);
  b2FixtureDef def;
  def.density = 0.0f;  // the body's mass is set once for all its fixtures (Rigidbody2D::ApplyMass)
  def.friction = m ? m->friction() : PhysicsMaterial2D::kDefaultFriction;
  def.restitution = m ? m->bounciness() : PhysicsMaterial2D::kDefaultBounciness;
  def.restitutionThreshold *= scale_;  // bounces below 1 unit per second still stick
  def.isSensor = c.isTrigger_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  ForEachShape(c, [&](const b2Shape& shape) {
    def.shape = &shape;
    c.fixtures_.push_back(body->CreateFixture(&def));
  });
  if (c.fixtures_.empty()) return;
  if (rb) MarkMassDirty(*rb);
  if (body->GetType() == b2_staticBody)
    WakeAround(c);
  else
    body->SetAwake(true);  // so a shape switched on inside a trigger is seen next step
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
  if (c.fixtures_.empty()) return;
  b2Body* body = c.fixtures_.front()->GetBody();
  for (b2Fixture* f : c.fixtures_) body->DestroyFixture(f);  // touching contacts end
  c.fixtures_.clear();
  if (c.rigidbody_) MarkMassDirty(*c.rigidbody_);
}

void PhysicsWorld::AddConstantForce(ConstantForce2D& f) {
  f.slot_ = forces_.size();
  forces_.push_back(&f);
}

void PhysicsWorld::RemoveConstantForce(ConstantForce2D& f) {
  if (f.slot_ < forces_.size() && forces_[f.slot_] == &f) {
    forces_[f.slot_] = nullptr;
    compact_ = true;
  }
}

// ---------------------------------------------------------------- events

void PhysicsWorld::PurgeRecords(const void* gone) {
  std::erase_if(listener_->records, [gone](const ContactRecord& r) {
    return r.a == gone || r.b == gone || r.bodyA == gone || r.bodyB == gone;
  });
}

void PhysicsWorld::FlushContacts(bool afterStep) {
  ResolveRecords(afterStep);
  if (delivering_) return;
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(delivering_);
  while (!queued_.empty()) {
    std::vector<PhysicsEvent> events;
    events.swap(queued_);
    Deliver(events);
  }
}

void PhysicsWorld::ResolveRecords(bool afterStep) {
  // Records are resolved at once, while what they point to is alive; the events they make wait
  // behind those being delivered, so a callback that switches a collider off cannot make the
  // other side hear an exit before its enter.
  while (!listener_->records.empty()) {
    std::vector<ContactRecord> batch;
    batch.swap(listener_->records);
    const size_t first = queued_.size();
    Resolve(batch, queued_);
    for (size_t i = first; i < queued_.size(); ++i) queued_[i].afterStep = afterStep;
    if (listener_->records.empty()) {
      batch.clear();
      listener_->records.swap(batch);  // keep the buffer for the next step
    }
  }
}

void PhysicsWorld::Resolve(std::vector<ContactRecord>& batch, std::vector<PhysicsEvent>& events) {
  // Counts touching fixture pairs per collider pair and reports only changes of the whole
  // batch: a compound touching with several fixtures enters once, and a pair whose contact was
  // rebuilt (a collider moved by code, a body type switched) sees nothing if it still touches.
  ++batch_;
  std::vector<uint64_t> touched;
  for (size_t i = 0; i < batch.size(); ++i) {
    ContactRecord& r = batch[i];
    if (r.a->creationIndex_ > r.b->creationIndex_) {
      std::swap(r.a, r.b);
      std::swap(r.bodyA, r.bodyB);
      r.normal = -r.normal;
      r.relativeVelocity = -r.relativeVelocity;
    }
    const uint64_t key = (uint64_t{r.a->creationIndex_} << 32) | r.b->creationIndex_;
    PairState& s = pairs_[key];
    if (s.batch != batch_) {
      s.batch = batch_;
      s.before = s.count;
      s.firstBegin = -1;
      touched.push_back(key);
    }
    s.last = static_cast<int>(i);
    if (r.begin) {
      ++s.count;
      if (s.firstBegin < 0) s.firstBegin = static_cast<int>(i);
    } else if (s.count > 0) {
      --s.count;
    }
  }
  std::sort(touched.begin(), touched.end());
  for (uint64_t key : touched) {
    auto it = pairs_.find(key);
    PairState& s = it->second;
    PhysicsEvent::Kind kind = PhysicsEvent::Kind::TriggerEnter;
    const ContactRecord* r = nullptr;
    if (s.before == 0 && s.count > 0) {
      r = &batch[s.firstBegin];
      s.sensor = r->sensor;
      kind = r->sensor ? PhysicsEvent::Kind::TriggerEnter : PhysicsEvent::Kind::CollisionEnter;
    } else if (s.before > 0 && s.count == 0 && s.sensor) {
      r = &batch[s.last];
      kind = PhysicsEvent::Kind::TriggerExit;
    }
    if (r)
      events.push_back(PhysicsEvent{kind, Handle<Collider2D>(r->a), Handle<Collider2D>(r->b),
                                    Handle<Rigidbody2D>(r->bodyA), Handle<Rigidbody2D>(r->bodyB),
                                    *r, false});
    if (s.count == 0) pairs_.erase(it);
  }
}

void PhysicsWorld::Deliver(const std::vector<PhysicsEvent>& events) {
  for (const PhysicsEvent& e : events) {
    for (int side = 0; side < 2; ++side) {
      const Handle<Collider2D>& selfH = side == 0 ? e.a : e.b;
      const Handle<Collider2D>& otherH = side == 0 ? e.b : e.a;
      Collider2D* self = selfH.get();
      Collider2D* other = otherH.get();
      if (!self || !other) continue;
      Rigidbody2D* selfBody = (side == 0 ? e.bodyA : e.bodyB).get();
      Rigidbody2D* otherBody = (side == 0 ? e.bodyB : e.bodyA).get();

      Collision2D collision;
      if (e.kind == PhysicsEvent::Kind::CollisionEnter) {
        // Seen from `self`: the normal points from the other collider towards it.
        const float sign = side == 0 ? -1.0f : 1.0f;
        collision.collider = other;
        collision.otherCollider = self;
        collision.rigidbody = otherBody;
        collision.otherRigidbody = selfBody;
        collision.contactCount = e.contact.pointCount;
        for (int i = 0; i < e.contact.pointCount && i < 2; ++i)
          collision.contacts[i] = FromBox2D(e.contact.points[i]);
        collision.normal = sign * ToGlm(e.contact.normal);
        collision.relativeVelocity = -sign * FromBox2D(e.contact.relativeVelocity);
      }

      GameObject* targets[2] = {&self->gameObject(), nullptr};
      if (selfBody && &selfBody->gameObject() != targets[0]) targets[1] = &selfBody->gameObject();
      for (GameObject* g : targets) {
        if (!g) continue;
        // Objects being torn down hear nothing more; until then they answer as usual.
        if (!e.afterStep && InDyingTree(*g)) continue;
        const size_t n = g->components().size();
        for (size_t i = 0; i < n && i < g->components().size(); ++i) {
          Component* c = g->components()[i].get();
          if (!c->receivingCalls()) continue;  // off, or already told it is switched off
          switch (e.kind) {
            case PhysicsEvent::Kind::TriggerEnter:
              c->OnTriggerEnter2D(*other);
              break;
            case PhysicsEvent::Kind::TriggerExit:
              c->OnTriggerExit2D(*other);
              break;
            case PhysicsEvent::Kind::CollisionEnter:
              c->OnCollisionEnter2D(collision);
              break;
          }
          if (!selfH.get() || !otherH.get()) break;  // a callback tore them down
        }
        if (!selfH.get() || !otherH.get()) break;
      }
    }
  }
}

// ---------------------------------------------------------------- queries

Collider2D* PhysicsWorld::PointQuery(glm::vec2 point, bool hitTriggers) const {
  PointQueryCallback query(ToBox2D(point), hitTriggers);
  b2AABB box;
  box.lowerBound = box.upperBound = ToBox2D(point);
  world_->QueryAABB(&query, box);
  return query.best;
}

Collider2D* PhysicsWorld::OverlapPoint(glm::vec2 point, const QueryFilter& filter) {
  if (autoSyncTransforms)
    SyncTransforms();
  else
    SyncPending();
  return PointQuery(point, filter.hitTriggers);
}

RaycastHit2D PhysicsWorld::Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                   const QueryFilter& filter) {
  if (autoSyncTransforms)
    SyncTransforms();
  else
    SyncPending();
  RaycastHit2D hit;
  const float length = glm::length(direction);
  const bool pointOnly = !(length > 0) || !(distance > 0);
  const glm::vec2 dir = pointOnly ? glm::vec2(0) : direction / length;
  if (filter.startInColliders || pointOnly) {
    // Box2D's ray cast skips shapes around its start (and asserts on zero-length rays).
    Collider2D* inside = filter.startInColliders ? PointQuery(origin, filter.hitTriggers) : nullptr;
    if (inside || pointOnly) {
      hit.collider = inside;
      hit.point = hit.centroid = origin;
      hit.normal = -dir;
      return hit;
    }
  }
  const float castLength = std::min(distance, kMaxRayLength);
  const b2Vec2 p1 = ToBox2D(origin), p2 = ToBox2D(origin + dir * castLength);
  if (!((p2 - p1).LengthSquared() > 0)) return hit;
  RayCallback ray(filter.hitTriggers);
  world_->RayCast(&ray, p1, p2);
  if (!ray.best) return hit;
  hit.collider = ray.best;
  hit.point = hit.centroid = FromBox2D(ray.point);
  hit.normal = ToGlm(ray.normal);
  hit.fraction = ray.bestFraction;
  hit.distance = ray.bestFraction * castLength;
  return hit;
}

}  // namespace engine
