// PhysicsWorld: colliders joining and leaving bodies (their fixtures are made by
// ColliderFixtures), and the merged chains of circles (Rigidbody2D::mergeChildCircles).
#include <box2d/box2d.h>

#include "engine/physics/CircleChainMerger.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderFixtures.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsPose.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// The colliders below o that belong to rb, in the order of the tree.
void CollectChain(const GameObject& o, const Rigidbody2D& rb, std::vector<Collider2D*>& out) {
  // Parents come before their children, and o's own components are left out. The walk also goes
  // through objects with another body; their colliders fail the owner test.
  for (const auto& child : o.children()) {
    for (const auto& component : child->components())
      if (auto* c = dynamic_cast<Collider2D*>(component.get()); c && c->attachedRigidbody() == &rb)
        out.push_back(c);
    CollectChain(*child, rb, out);
  }
}
}  // namespace

// Safe to repeat: the index is given once and kept when the collider is switched off and on, the
// count rises only when live_ changes, and an attached collider is left where it is.
void PhysicsWorld::AddCollider(Collider2D& c) {
  if (c.creationIndex_ == 0) c.creationIndex_ = NextColliderIndex();
  if (!c.live_) ++liveColliders_;
  c.live_ = true;
  if (!c.attached_) Attach(c, OwnerOf(c.gameObject()));
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
  if (c.live_) --liveColliders_;
  c.live_ = false;
  std::erase(pending_, &c);
  Detach(c);
  FlushContacts();
}

// Like RemoveCollider, but for a collider that is going away for good: the contacts it ends are
// muted and its events purged, where RemoveCollider flushes them.
void PhysicsWorld::ForgetCollider(Collider2D& c) {
  if (c.live_) --liveColliders_;
  c.live_ = false;
  std::erase(pending_, &c);
  listener_->muted = true;
  Detach(c);
  listener_->muted = false;
  events_->Purge(&c);
}

// Remakes the fixtures in place while owner and chain membership stay the same. If either changed,
// for example because a circle became a trigger, the collider is detached and attached again so
// that the lists and counts follow.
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
  // A copy, because Detach and Attach change rb.colliders_ during the loop.
  const std::vector<Collider2D*> colliders = rb.colliders_;
  for (Collider2D* c : colliders)
    if (c->chainMember_ != IsChainCandidate(*c, &rb)) {
      Detach(*c);
      Attach(*c, &rb);
    }
  FlushContacts();
}

// Expects a collider that is not attached; otherwise it would be listed twice. A null rb puts it
// in the static world.
void PhysicsWorld::Attach(Collider2D& c, Rigidbody2D* rb) {
  c.attached_ = true;
  c.rigidbody_ = rb;
  if (rb) {
    rb->colliders_.push_back(&c);
    if (&c.gameObject() != &rb->gameObject()) ++rb->remoteColliders_;
    c.chainMember_ = IsChainCandidate(c, rb);
    // A member may end up without a fixture, so CreateFixtures cannot be relied on to mark the
    // mass, yet the member still weighs.
    if (c.chainMember_) MarkMassDirty(*rb);
  } else {
    staticColliders_.push_back(&c);
  }
  BuildFixtures(c);
}

void PhysicsWorld::Detach(Collider2D& c) {
  if (!c.attached_) return;
  // Has to come before rigidbody_ is cleared, since DestroyFixtures marks the mass of that body.
  DestroyFixtures(c);
  if (Rigidbody2D* rb = c.rigidbody_) {
    if (c.chainMember_) MarkChainDirty(*rb);  // a gap may open where it stood
    c.chainMember_ = false;
    std::erase(rb->colliders_, &c);
    // The same test as in Attach, so the count comes back to where it was.
    if (&c.gameObject() != &rb->gameObject()) --rb->remoteColliders_;
    MarkMassDirty(*rb);
  } else {
    std::erase(staticColliders_, &c);
  }
  c.attached_ = false;
  c.rigidbody_ = nullptr;
}

// Members are solid circles on objects below the body. A circle on the body's own object keeps its
// own fixture, and without a body there is no chain.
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

// Decides again which members have a shape. Positions in members and keep correspond: with keep
// true, false, true, the middle member loses its fixtures and the outer two have theirs.
void PhysicsWorld::RebuildChain(Rigidbody2D& rb) {
  rb.chainDirty_ = false;
  std::vector<Collider2D*> members;  // in the order of the tree: along the stroke
  CollectChain(rb.gameObject(), rb, members);
  std::erase_if(members, [](const Collider2D* c) { return !c->chainMember_; });
  CircleChainMerger chain;
  // The shapes are asked for afresh instead of read from fixtures, because members may have none.
  // A member without a shape is still added, with radius 0; leaving it out would shift the later
  // entries of keep.
  for (const Collider2D* member : members) {
    glm::vec2 centre{0, 0};
    float radius = 0;  // a member scaled to nothing has no shape
    ForEachShape(*member, [&](const b2Shape& shape) {
      // The cast relies on chainMember_, which is set for CircleCollider2D alone.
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
      c.builtVersion_ = ColliderFixtures::BuiltVersion(c);  // placed, though shapeless
    } else if (c.fixtures_.empty()) {
      // A kept member that already has fixtures is left alone, so its contacts carry on.
      CreateFixtures(c);
    }
  }
  MarkMassDirty(rb);
}

void PhysicsWorld::UpdateMaterial(Collider2D& c) { fixtures_->UpdateMaterial(c); }

void PhysicsWorld::ForEachShape(const Collider2D& c,
                                const std::function<void(const b2Shape&)>& sink) const {
  fixtures_->ForEachShape(c, sink);
}

void PhysicsWorld::CreateFixtures(Collider2D& c) {
  // A collider in the static world has no rigidbody_ and so no mass to update.
  if (fixtures_->Create(c) && c.rigidbody_) MarkMassDirty(*c.rigidbody_);
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
  if (fixtures_->Destroy(c) && c.rigidbody_) MarkMassDirty(*c.rigidbody_);
}

}  // namespace engine
