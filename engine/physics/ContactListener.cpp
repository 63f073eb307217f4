#include "engine/physics/ContactListener.h"

namespace engine {

void ContactListener::BeginContact(b2Contact* contact) { Record(contact, true); }
void ContactListener::EndContact(b2Contact* contact) { Record(contact, false); }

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
