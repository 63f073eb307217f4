#include "engine/physics/ContactListener.h"

#include <box2d/b2_distance.h>
#include <box2d/b2_time_of_impact.h>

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
  b2Body& a = *contact->GetFixtureA()->GetBody();
  b2Body& b = *contact->GetFixtureB()->GetBody();
  const bool first = !inHit_;
  if (first) {
    // The first report of a hit is the pair the sweep stopped at; the rest, until the hit is
    // solved, are the pairs Box2D gathers to solve with it.
    inHit_ = true;
    hitOnFixed_ = a.GetType() != b2_dynamicBody || b.GetType() != b2_dynamicBody;
  } else if (hitOnFixed_ && a.GetType() == b2_dynamicBody && b.GetType() == b2_dynamicBody) {
    // A drop hitting the floor while touching a line would pull the whole line into the hit:
    // every one of its shapes moved again and every one of its pairs swept again, for each
    // drop a falling line pushes down into the floor. The line already holds it, and the
    // solver keeps it held from the next step.
    KeepOut(contact);
  }
  // A pair of a body past its hits, found by the sweep since: left to the catch at the end.
  if (IsCapped(a) || IsCapped(b)) Cap(contact, false);
  // Each hit the sweep handles updates the contacts of the bodies it moves, and an update
  // enables a contact again: a pair left out would be swept after all, and a line holding a
  // pocket of water would sweep every drop in it again after each hit (up to eight times a
  // drop), the step growing with the square of the water held.
  if (std::binary_search(keptOut_.begin(), keptOut_.end(), contact)) contact->SetEnabled(false);
  // A hit on a pair left out is called off (Box2D moves on to the next).
  if (first && !contact->IsEnabled()) inHit_ = false;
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
    // Reports of a hit: the pair the sweep stopped at first, then the pairs solved with it.
    b2Body& a = *contact->GetFixtureA()->GetBody();
    b2Body& b = *contact->GetFixtureB()->GetBody();
    if (keptOutTouched_) {
      keptOutTouched_ = false;
      inHit_ = false;
      ++hits_;
      // The hit updated the contacts of both bodies: those left out are out again.
      PutBackOut(a);
      PutBackOut(b);
      CountHit(a);
      CountHit(b);
    }
    return;
  }
  if (!trim_) return;
  Skip(contact);
  SkipShortSweeps(*contact->GetFixtureA()->GetBody());
  SkipShortSweeps(*contact->GetFixtureB()->GetBody());
}

void ContactListener::PutBackOut(b2Body& body) {
  if (body.GetType() != b2_dynamicBody) return;
  for (b2ContactEdge* e = body.GetContactList(); e; e = e->next)
    if (e->contact->IsEnabled() && std::binary_search(keptOut_.begin(), keptOut_.end(), e->contact))
      e->contact->SetEnabled(false);
}

bool ContactListener::KeepOut(b2Contact* contact) {
  contact->SetEnabled(false);
  const auto at = std::lower_bound(keptOut_.begin(), keptOut_.end(), contact);
  if (at != keptOut_.end() && *at == contact) return false;
  keptOut_.insert(at, contact);
  skipped_.push_back(contact);
  return true;
}

bool ContactListener::IsCapped(b2Body& body) const {
  const auto* rb = reinterpret_cast<const Rigidbody2D*>(body.GetUserData().pointer);
  return rb && rb->cappedStep_ == step_;
}

void ContactListener::CountHit(b2Body& body) {
  if (body.GetType() != b2_dynamicBody) return;
  auto* rb = reinterpret_cast<Rigidbody2D*>(body.GetUserData().pointer);
  if (!rb) return;
  if (rb->hitStep_ != step_) {
    rb->hitStep_ = step_;
    rb->hits_ = 0;
  }
  if (++rb->hits_ != kHitsPerBody) return;
  // Enough hits for one step: every hit moves the body back to it and sweeps all its pairs
  // again, and a line falling into resting water meets a drop after a drop. Its pairs of a
  // line and a drop leave the sweep; after the step, a drop that went through the line is put
  // back where it met it (CatchPassedThrough): one sweep a pair instead of one a hit.
  rb->cappedStep_ = step_;
  for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) Cap(e->contact, true);
}

void ContactListener::Watch(b2Body& line) {
  if (IsCapped(line)) return;  // its pairs are in already
  for (b2ContactEdge* e = line.GetContactList(); e; e = e->next) Cap(e->contact, true);
}

void ContactListener::Cap(b2Contact* c, bool all) {
  b2Fixture* fa = c->GetFixtureA();
  b2Fixture* fb = c->GetFixtureB();
  if (fa->IsSensor() || fb->IsSensor()) return;
  const b2Body& a = *fa->GetBody();
  const b2Body& b = *fb->GetBody();
  // A line and a drop (a bullet and a body that is not): the pairs the sweep is for.
  if (a.GetType() != b2_dynamicBody || b.GetType() != b2_dynamicBody ||
      a.IsBullet() == b.IsBullet())
    return;
  // Those out already (held touching) are caught too: a line that keeps its speed after its
  // hits may press one through.
  if (KeepOut(c) || all) capped_.push_back(c);
}

b2Transform ContactListener::StartOf(const Rigidbody2D& rb) {
  b2Rot turn;
  turn.c = rb.stepStartTurn_.x;
  turn.s = rb.stepStartTurn_.y;
  return b2Transform(b2Vec2(rb.stepStart_.x, rb.stepStart_.y), turn);
}

namespace {
// The body's move through the step, from its pose at the start.
b2Sweep SweepOf(const b2Body& body, const b2Transform& start, float startAngle) {
  b2Sweep s;
  s.localCenter = body.GetLocalCenter();
  s.c0 = b2Mul(start, s.localCenter);
  s.c = body.GetWorldCenter();
  s.a0 = startAngle;
  s.a = body.GetAngle();
  s.alpha0 = 0;
  return s;
}

// The closest points of two shapes' cores (without their rounding).
b2DistanceOutput Closest(const b2DistanceProxy& a, const b2Transform& xa, const b2DistanceProxy& b,
                         const b2Transform& xb) {
  b2DistanceInput in;
  in.proxyA = a;
  in.proxyB = b;
  in.transformA = xa;
  in.transformB = xb;
  in.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  return out;
}
}  // namespace

void ContactListener::CatchPassedThrough() {
  // Each pair left out this way is swept once, after the step, from the poses at its start:
  // where the drop first met the line. At the end, the solver would push the drop out of the
  // line's shapes it overlaps; if that push is to the far side of where it met it (or it
  // went right through), it is put back where it met the line, moved with the line since,
  // with no speed into it.
  struct Pair {
    size_t drop, line;  // the bodies' places among the world's: a replay repeats
    b2Body* dropBody;
    b2Body* lineBody;
    float t;        // when it met this shape; 2 if it did not in this step
    b2Vec2 at;      // the drop's place then, in the line's frame
    b2Vec2 normal;  // out of the line there, in its frame
    b2Vec2 past;    // from the shape's core there to the drop's core now, in the line's frame
    b2Vec2 push;    // out of this shape now, in the line's frame (0: apart)
    bool inside;    // the drop's core is inside this shape's
  };
  std::vector<Pair> pairs;
  for (b2Contact* c : capped_) {
    b2Fixture* f[2] = {c->GetFixtureA(), c->GetFixtureB()};
    const int li = f[0]->GetBody()->IsBullet() ? 0 : 1;
    b2Body* line = f[li]->GetBody();
    b2Body* drop = f[1 - li]->GetBody();
    const auto* lineRb = reinterpret_cast<const Rigidbody2D*>(line->GetUserData().pointer);
    const auto* dropRb = reinterpret_cast<const Rigidbody2D*>(drop->GetUserData().pointer);
    if (!lineRb || !dropRb) continue;
    b2TOIInput in;
    in.proxyA.Set(f[li]->GetShape(), li == 0 ? c->GetChildIndexA() : c->GetChildIndexB());
    in.proxyB.Set(f[1 - li]->GetShape(), li == 0 ? c->GetChildIndexB() : c->GetChildIndexA());
    const b2Transform& lineNow = line->GetTransform();
    Pair p{dropRb->slot_, lineRb->slot_, drop, line, 2, {0, 0}, {0, 0}, {0, 0}, {0, 0}, false};
    const b2DistanceOutput end = Closest(in.proxyA, lineNow, in.proxyB, drop->GetTransform());
    const float reach = in.proxyA.m_radius + in.proxyB.m_radius;
    if (end.distance <= 0) {
      p.inside = true;
    } else if (end.distance < reach) {
      p.push = (reach - end.distance) / end.distance * b2MulT(lineNow.q, end.pointB - end.pointA);
    }
    in.sweepA = SweepOf(*line, StartOf(*lineRb), lineRb->stepStartAngle_);
    in.sweepB = SweepOf(*drop, StartOf(*dropRb), dropRb->stepStartAngle_);
    in.tMax = 1;
    b2TOIOutput out;
    b2TimeOfImpact(&out, &in);
    // Touching or overlapping at the start: met it there.
    if (out.state == b2TOIOutput::e_overlapped) out.t = 0;
    if (out.state == b2TOIOutput::e_overlapped ||
        (out.state == b2TOIOutput::e_touching && out.t < 1)) {
      b2Transform lineAt, dropAt;
      in.sweepA.GetTransform(&lineAt, out.t);
      in.sweepB.GetTransform(&dropAt, out.t);
      const b2DistanceOutput met = Closest(in.proxyA, lineAt, in.proxyB, dropAt);
      b2Vec2 n = b2MulT(lineAt.q, met.pointB - met.pointA);
      if (n.Normalize() > 0) {
        p.t = out.t;
        p.at = b2MulT(lineAt, dropAt.p);
        p.normal = n;
        const b2Vec2 dropCore = b2Mul(drop->GetTransform(), b2MulT(dropAt, met.pointB));
        p.past = b2MulT(lineNow, dropCore) - b2MulT(lineAt, met.pointA);
      }
    }
    pairs.push_back(p);
  }
  std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) {
    if (x.drop != y.drop) return x.drop < y.drop;
    if (x.line != y.line) return x.line < y.line;
    return x.t < y.t;
  });
  for (size_t i = 0; i < pairs.size();) {
    size_t j = i;
    b2Vec2 push(0, 0);
    bool inside = false;
    for (; j < pairs.size() && pairs[j].drop == pairs[i].drop && pairs[j].line == pairs[i].line;
         ++j) {
      push += pairs[j].push;
      inside = inside || pairs[j].inside;
    }
    const Pair& first = pairs[i];  // the shape it met first
    i = j;
    if (first.t > 1) continue;
    // Pushed out more sideways than back the way it came (from between two of a line's
    // circles, or off its middle) counts as through: the pile behind it decides the side.
    const bool through =
        inside || (push.LengthSquared() > 0 ? b2Dot(push, first.normal) < kBackShare * push.Length()
                                            : b2Dot(first.past, first.normal) < 0);
    if (!through) continue;
    b2Body* drop = first.dropBody;
    const b2Body* line = first.lineBody;
    const b2Transform& lineNow = line->GetTransform();
    drop->SetTransform(b2Mul(lineNow, first.at), drop->GetAngle());
    const b2Vec2 lineV = line->GetLinearVelocityFromWorldPoint(drop->GetWorldCenter());
    b2Vec2 v = drop->GetLinearVelocity() - lineV;
    const b2Vec2 n = b2Mul(lineNow.q, first.normal);
    const float vn = b2Dot(v, n);
    if (vn < 0) v -= vn * n;
    drop->SetLinearVelocity(lineV + v);
    ++caught_;
  }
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
  // From the step's start: no sine and cosine per contact.
  return p - b2Mul(StartOf(*rb), b2MulT(body.GetTransform(), p));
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
