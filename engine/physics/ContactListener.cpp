#include "engine/physics/ContactListener.h"

#include <algorithm>

#include "engine/physics/Rigidbody2D.h"

namespace engine {

void ContactListener::BeginContact(b2Contact* contact) { Record(contact, true); }
void ContactListener::EndContact(b2Contact* contact) { Record(contact, false); }

void ContactListener::PreSolve(b2Contact* contact, const b2Manifold*) {
  // The solver reports after Box2D's contact update; an update after that is the sweep's.
  if (solved_ && !sweeping_) {
    sweeping_ = true;
    KeepOutOfTheSweep();
  }
  if (!sweeping_) return;
  // Each hit the sweep handles updates the contacts of the bodies it moves, and an update
  // enables a contact again: a pair left out would be swept after all, and a line holding a
  // pocket of water would sweep every drop in it again after each hit (up to eight times a
  // drop), the step growing with the square of the water held.
  if (std::binary_search(keptOut_.begin(), keptOut_.end(), contact)) contact->SetEnabled(false);
  keptOutTouched_ = true;
}

void ContactListener::KeepOutOfTheSweep() {
  // Only pairs of two moving bodies: a line's contacts with the fixed world hold it up while a
  // hit pushes it, and there are few of them.
  keptOut_.clear();
  for (b2Contact* c : skipped_)
    if (c->GetFixtureA()->GetBody()->GetType() == b2_dynamicBody &&
        c->GetFixtureB()->GetBody()->GetType() == b2_dynamicBody)
      keptOut_.push_back(c);
  std::sort(keptOut_.begin(), keptOut_.end());
}

void ContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse*) {
  solved_ = true;
  if (sweeping_) {
    // After a hit: the pairs it updated without touching are out again.
    if (keptOutTouched_)
      for (b2Contact* c : keptOut_) c->SetEnabled(false);
    keptOutTouched_ = false;
    return;
  }
  if (!trim_) return;
  Skip(contact);
  SkipShortSweeps(*contact->GetFixtureA()->GetBody());
  SkipShortSweeps(*contact->GetFixtureB()->GetBody());
}

void ContactListener::Skip(b2Contact* contact) {
  contact->SetEnabled(false);
  skipped_.push_back(contact);
}

namespace {
b2AABB ShapeBox(const b2Fixture& f, int32 child) {
  b2AABB box;
  f.GetShape()->ComputeAABB(&box, f.GetBody()->GetTransform(), child);
  return box;
}
float Size(const b2AABB& b) {
  const b2Vec2 d = b.upperBound - b.lowerBound;
  return b2Max(d.x, d.y);
}
}  // namespace

float ContactListener::SweepFloorSquared(const b2Fixture& a, const b2Fixture& b) const {
  // Two round shapes pass through each other only when one's centre crosses the other's: from
  // apart to past that takes a move of most of both radii (a chain of a line's circles, whose
  // neighbours overlap by half, is still 0.87 of a radius thick between two of them). Less
  // than half of that is a drop sloshing in a pocket of the line, never one going through it.
  const b2Shape* sa = a.GetShape();
  const b2Shape* sb = b.GetShape();
  if (sa->GetType() != b2Shape::e_circle || sb->GetType() != b2Shape::e_circle)
    return shortSweepSquared_;
  const float reach = kRoundSweepShare * (sa->m_radius + sb->m_radius);
  return std::max(shortSweepSquared_, reach * reach);
}

b2Vec2 ContactListener::Moved(b2Body& body, const b2Vec2& p) {
  const auto* rb = reinterpret_cast<const Rigidbody2D*>(body.GetUserData().pointer);
  if (!rb || body.GetType() == b2_staticBody) return b2Vec2(0, 0);
  const b2Vec2 local = b2MulT(body.GetTransform(), p);
  b2Rot turn;  // kept from the step's start: no sine and cosine per contact
  turn.c = rb->stepStartTurn_.x;
  turn.s = rb->stepStartTurn_.y;
  const b2Transform start(b2Vec2(rb->stepStart_.x, rb->stepStart_.y), turn);
  return p - b2Mul(start, local);
}

void ContactListener::SkipShortSweeps(b2Body& body) {
  if (body.GetType() != b2_dynamicBody) return;
  auto* rb = reinterpret_cast<Rigidbody2D*>(body.GetUserData().pointer);
  if (!rb || rb->sweptStep_ == step_) return;
  rb->sweptStep_ = step_;
  for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    if (!c->IsEnabled()) continue;
    const b2Body& other = *e->other;
    if (other.GetType() == b2_dynamicBody && !other.IsBullet() && !body.IsBullet())
      continue;  // never swept
    // Line against line: both thick and slow beside a drop; sweeping a pile of them against
    // each other costs a whole frame when one is pushed out of it at speed.
    if (other.GetType() == b2_dynamicBody && other.IsBullet() && body.IsBullet()) {
      Skip(c);
      continue;
    }
    // Measured where the smaller shape is: a drop against a long line.
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    const b2AABB ba = ShapeBox(*fa, c->GetChildIndexA()), bb = ShapeBox(*fb, c->GetChildIndexB());
    const b2Vec2 p = Size(ba) < Size(bb) ? ba.GetCenter() : bb.GetCenter();
    const b2Vec2 d = Moved(*fa->GetBody(), p) - Moved(*fb->GetBody(), p);
    if (d.LengthSquared() < SweepFloorSquared(*fa, *fb)) Skip(c);
  }
}

void ContactListener::Record(b2Contact* contact, bool begin) {
  if (muted) return;
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  ContactRecord r;
  r.begin = begin;
  r.sensor = fa->IsSensor() || fb->IsSensor();
  r.a = reinterpret_cast<Collider2D*>(fa->GetUserData().pointer);
  r.b = reinterpret_cast<Collider2D*>(fb->GetUserData().pointer);
  if (!r.a || !r.b) return;
  r.bodyA = reinterpret_cast<Rigidbody2D*>(fa->GetBody()->GetUserData().pointer);
  r.bodyB = reinterpret_cast<Rigidbody2D*>(fb->GetBody()->GetUserData().pointer);
  if (begin && !r.sensor) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    r.pointCount = contact->GetManifold()->pointCount;
    for (int i = 0; i < r.pointCount && i < 2; ++i) r.points[i] = wm.points[i];
    r.normal = wm.normal;
    if (r.pointCount > 0)
      r.relativeVelocity = fb->GetBody()->GetLinearVelocityFromWorldPoint(wm.points[0]) -
                           fa->GetBody()->GetLinearVelocityFromWorldPoint(wm.points[0]);
  }
  records.push_back(r);
}

}  // namespace engine
