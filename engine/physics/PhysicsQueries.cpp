#include "engine/physics/PhysicsQueries.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsPose.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
Collider2D* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// Keeps the hit a deterministic rule prefers: nearest, then the latest collider.
bool Prefer(float fraction, const Collider2D* c, float bestFraction, const Collider2D* best) {
  if (!best) return true;
  if (fraction != bestFraction) return fraction < bestFraction;
  return c->creationIndex() > best->creationIndex();
}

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

Collider2D* PhysicsQueries::PointQuery(glm::vec2 point, bool hitTriggers) const {
  PointQueryCallback query(physics_.ToBox2D(point), hitTriggers);
  b2AABB box;
  box.lowerBound = box.upperBound = physics_.ToBox2D(point);
  physics_.world().QueryAABB(&query, box);
  return query.best;
}

RaycastHit2D PhysicsQueries::Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                     const QueryFilter& filter) const {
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
  const float castLength = std::min(distance, PhysicsWorld::kMaxRayLength);
  const b2Vec2 p1 = physics_.ToBox2D(origin), p2 = physics_.ToBox2D(origin + dir * castLength);
  if (!((p2 - p1).LengthSquared() > 0)) return hit;
  RayCallback ray(filter.hitTriggers);
  physics_.world().RayCast(&ray, p1, p2);
  if (!ray.best) return hit;
  hit.collider = ray.best;
  hit.point = hit.centroid = physics_.FromBox2D(ray.point);
  hit.normal = ToGlm(ray.normal);
  hit.fraction = ray.bestFraction;
  hit.distance = ray.bestFraction * castLength;
  return hit;
}

}  // namespace engine
