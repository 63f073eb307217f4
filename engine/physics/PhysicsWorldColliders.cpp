// PhysicsWorld: colliders joining and leaving bodies, their Box2D fixtures, and the merged
// chains of circles (Rigidbody2D::mergeChildCircles).
#include <box2d/box2d.h>

#include "engine/physics/CircleChainMerger.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsPose.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
const PhysicsMaterial2D* MaterialOf(const Collider2D& c) {
  if (c.sharedMaterial()) return c.sharedMaterial().get();
  if (const Rigidbody2D* rb = c.attachedRigidbody(); rb && rb->sharedMaterial())
    return rb->sharedMaterial().get();
  return nullptr;
}

// The colliders below o that belong to rb, in the order of the tree.
void CollectChain(const GameObject& o, const Rigidbody2D& rb, std::vector<Collider2D*>& out) {
  for (const auto& child : o.children()) {
    for (const auto& component : child->components())
      if (auto* c = dynamic_cast<Collider2D*>(component.get()); c && c->attachedRigidbody() == &rb)
        out.push_back(c);
    CollectChain(*child, rb, out);
  }
}
}  // namespace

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
  events_->Purge(&c);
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

void PhysicsWorld::RebuildChain(Rigidbody2D& rb) {
  rb.chainDirty_ = false;
  std::vector<Collider2D*> members;  // in the order of the tree: along the stroke
  CollectChain(rb.gameObject(), rb, members);
  std::erase_if(members, [](const Collider2D* c) { return !c->chainMember_; });
  CircleChainMerger chain;
  for (const Collider2D* member : members) {
    glm::vec2 centre{0, 0};
    float radius = 0;  // a member scaled to nothing has no shape
    ForEachShape(*member, [&](const b2Shape& shape) {
      const auto& circle = static_cast<const b2CircleShape&>(shape);
      centre = ToGlm(circle.m_p);
      radius = circle.m_radius;
    });
    chain.Add(centre, radius);
  }
  const std::vector<bool> keep = chain.Kept();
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

}  // namespace engine
