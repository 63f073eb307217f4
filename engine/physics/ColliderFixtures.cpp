#include "engine/physics/ColliderFixtures.h"

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsPose.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
const PhysicsMaterial2D* MaterialOf(const Collider2D& c) {
  if (c.sharedMaterial()) return c.sharedMaterial().get();
  if (const Rigidbody2D* rb = c.attachedRigidbody(); rb && rb->sharedMaterial())
    return rb->sharedMaterial().get();
  return nullptr;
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
}  // namespace

ColliderFixtures::ColliderFixtures(b2World& world, b2Body& staticBody, float scale)
    : world_(world), staticBody_(staticBody), scale_(scale) {}

void ColliderFixtures::ForEachShape(const Collider2D& c,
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
uint64_t ColliderFixtures::BuiltVersion(const Collider2D& c) {
  const Rigidbody2D* rb = c.rigidbody_;
  const uint64_t v = c.transform().Version();
  if (!rb) return v;
  return &c.gameObject() != &rb->gameObject() ? v - rb->transform().Version() : 0;
}

bool ColliderFixtures::Create(Collider2D& c) {
  Rigidbody2D* rb = c.rigidbody_;
  b2Body* body = rb ? rb->body() : &staticBody_;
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
  if (c.fixtures_.empty()) return false;
  if (body->GetType() == b2_staticBody)
    WakeAround(c);
  else
    body->SetAwake(true);  // so a shape switched on inside a trigger is seen next step
  return true;
}

bool ColliderFixtures::Destroy(Collider2D& c) {
  if (c.fixtures_.empty()) return false;
  b2Body* body = c.fixtures_.front()->GetBody();
  for (b2Fixture* f : c.fixtures_) body->DestroyFixture(f);  // touching contacts end
  c.fixtures_.clear();
  return true;
}

void ColliderFixtures::UpdateMaterial(Collider2D& c) {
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

void ColliderFixtures::WakeAround(const Collider2D& c) {
  // A static shape begins no contact with a sleeping body: wake what it now overlaps.
  WakeQuery query;
  for (const b2Fixture* f : c.fixtures_) {
    const b2Shape* shape = f->GetShape();
    for (int32 child = 0; child < shape->GetChildCount(); ++child) {
      b2AABB box;
      shape->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
      world_.QueryAABB(&query, box);
    }
  }
  for (b2Body* b : query.bodies) b->SetAwake(true);
}

}  // namespace engine
