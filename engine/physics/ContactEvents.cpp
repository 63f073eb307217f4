#include "engine/physics/ContactEvents.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsPose.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
bool InDyingTree(const GameObject& o) {
  for (const GameObject* g = &o; g; g = g->parent())
    if (g->IsDestroyRequested()) return true;
  return false;
}
}  // namespace

ContactEvents::ContactEvents(ContactListener& listener, float inverseScale)
    : listener_(listener), inverseScale_(inverseScale) {}

void ContactEvents::Purge(const void* gone) {
  std::erase_if(listener_.records, [gone](const ContactRecord& r) {
    return r.a == gone || r.b == gone || r.bodyA == gone || r.bodyB == gone;
  });
}

void ContactEvents::Flush(bool afterStep) {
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

void ContactEvents::ResolveRecords(bool afterStep) {
  // Records are resolved at once, while what they point to is alive; the events they make wait
  // behind those being delivered, so a callback that switches a collider off cannot make the
  // other side hear an exit before its enter.
  while (!listener_.records.empty()) {
    std::vector<ContactRecord> batch;
    batch.swap(listener_.records);
    const size_t first = queued_.size();
    Resolve(batch, queued_);
    for (size_t i = first; i < queued_.size(); ++i) queued_[i].afterStep = afterStep;
    if (listener_.records.empty()) {
      batch.clear();
      listener_.records.swap(batch);  // keep the buffer for the next step
    }
  }
}

void ContactEvents::Resolve(std::vector<ContactRecord>& batch, std::vector<PhysicsEvent>& events) {
  // Counts touching fixture pairs per collider pair and reports only changes of the whole
  // batch: a compound touching with several fixtures enters once, and a pair whose contact was
  // rebuilt (a collider moved by code, a body type switched) sees nothing if it still touches.
  ++batch_;
  std::vector<uint64_t> touched;
  for (size_t i = 0; i < batch.size(); ++i) {
    ContactRecord& r = batch[i];
    if (r.a->creationIndex() > r.b->creationIndex()) {
      std::swap(r.a, r.b);
      std::swap(r.bodyA, r.bodyB);
      r.normal = -r.normal;
      r.relativeVelocity = -r.relativeVelocity;
    }
    const uint64_t key = (uint64_t{r.a->creationIndex()} << 32) | r.b->creationIndex();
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

void ContactEvents::Deliver(const std::vector<PhysicsEvent>& events) {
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

}  // namespace engine
