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

bool LookedThrough(const QueryFilter& filter, const Collider2D* c) {
  return filter.lookThrough && c && filter.lookThrough(*c);
}

// Whether a point already known to be inside a convex polygon lies in one of its corners
// beyond the arc of the given radius (Box2D lengths).
bool InCutCorner(const b2PolygonShape& polygon, const b2Transform& xf, b2Vec2 worldPoint,
                 float radius) {
  const b2Vec2 p = b2MulT(xf, worldPoint);
  const int n = polygon.m_count;
  for (int i = 0; i < n; ++i) {
    // Vertex i joins edge i-1 (normal m_normals[i-1]) and edge i (normal m_normals[i]).
    const b2Vec2 v = polygon.m_vertices[i];
    const b2Vec2 nIn = polygon.m_normals[(i + n - 1) % n];
    const b2Vec2 nOut = polygon.m_normals[i];
    const float d1 = -b2Dot(nIn, p - v);  // depth below each edge, >= 0 inside
    const float d2 = -b2Dot(nOut, p - v);
    if (!(d1 < radius && d2 < radius)) continue;
    // The arc's centre lies `radius` inside both edges.
    const b2Vec2 bisector = -(nIn + nOut);
    const float len = bisector.Length();
    const float cosHalf = 0.5f * len;  // cos of half the angle between the normals
    if (!(len > 1e-6f) || !(cosHalf > 1e-6f)) continue;
    const b2Vec2 centre = v + (radius / cosHalf / len) * bisector;
    if (b2Dot(centre - v, bisector) <= 0) continue;
    // Only the wedge between the two edges' normals at the centre is rounded off.
    const b2Vec2 fromCentre = p - centre;
    if (b2Dot(fromCentre, nIn) > 0 && b2Dot(fromCentre, nOut) > 0 &&
        fromCentre.LengthSquared() > radius * radius)
      return true;
  }
  return false;
}

class PointQueryCallback : public b2QueryCallback {
 public:
  PointQueryCallback(b2Vec2 p, const QueryFilter& f, float radius)
      : point(p), filter(f), cornerRadius(radius) {}
  bool ReportFixture(b2Fixture* f) override {
    const bool sensor = f->IsSensor();
    if (!filter.hitTriggers && sensor) return true;
    Collider2D* c = ColliderOf(f);
    if (!c || !Beats(c, sensor) || LookedThrough(filter, c)) return true;
    if (f->TestPoint(point)) {
      if (!sensor && cornerRadius > 0 && f->GetType() == b2Shape::e_polygon &&
          InCutCorner(*static_cast<const b2PolygonShape*>(f->GetShape()),
                      f->GetBody()->GetTransform(), point, cornerRadius))
        return true;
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
  const QueryFilter& filter;
  float cornerRadius;
  Collider2D* best = nullptr;
  bool bestIsSensor = false;
};

class RayCallback : public b2RayCastCallback {
 public:
  explicit RayCallback(const QueryFilter& f) : filter(f) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
    if (!filter.hitTriggers && f->IsSensor()) return -1.0f;  // ignore, keep going
    Collider2D* c = ColliderOf(f);
    if (!c || LookedThrough(filter, c)) return -1.0f;
    if (Prefer(fraction, c, bestFraction, best)) {
      best = c;
      bestFraction = fraction;
      point = p;
      normal = n;
    }
    return fraction;  // nothing beyond this can be closer
  }
  const QueryFilter& filter;
  Collider2D* best = nullptr;
  float bestFraction = 1.0f;
  b2Vec2 point{0, 0}, normal{0, 0};
};

}  // namespace

Collider2D* PhysicsQueries::PointQuery(glm::vec2 point, const QueryFilter& filter) const {
  PointQueryCallback query(physics_.ToBox2D(point), filter,
                           filter.cornerRadius * physics_.lengthScale());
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
    Collider2D* inside = filter.startInColliders ? PointQuery(origin, filter) : nullptr;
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
  RayCallback ray(filter);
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
