/*
 * Holds a body's settings and passes them on to Box2D while a body exists. Setters store the value
 * first, so one set without a body waits in its field until OnEnable has the physics world build
 * the body from it. While the body exists, velocity and pose are read from Box2D; without it they
 * come from the fields and the transform. Mass is worked out here from the attached colliders, and
 * it has to be put back whenever Box2D resets its own.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
constexpr float kDegPerRad = 57.29577951308232f;
constexpr float kMinMass = 0.0001f;

}  // namespace

// Scene data is read and written with these words, so changing one makes existing scenes fail to
// load. A value outside the enum reads as "Dynamic".
const char* RigidbodyTypeName(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic:
      return "Dynamic";
    case RigidbodyType2D::Kinematic:
      return "Kinematic";
    case RigidbodyType2D::Static:
      return "Static";
  }
  return "Dynamic";
}

void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
  // Fields given by member pointer bypass the setters: a "mass" read here leaves useAutoMass
  // alone, while SetMass switches it off. "isKinematic" is a second way to set bodyType_.
  t.Field("bodyType", &Rigidbody2D::bodyType_)
      .Property<bool>(
          "isKinematic", [](const Rigidbody2D& r) { return r.isKinematic(); },
          [](Rigidbody2D& r, bool k) { r.SetIsKinematic(k); })
      .Field("useAutoMass", &Rigidbody2D::useAutoMass_)
      .Field("mass", &Rigidbody2D::mass_, kMass)
      .Field("gravityScale", &Rigidbody2D::gravityScale_, kGravityScale)
      .Field("drag", &Rigidbody2D::drag_, kDrag)
      .Field("angularDrag", &Rigidbody2D::angularDrag_, kDrag)
      .Field("freezeRotation", &Rigidbody2D::freezeRotation_)
      .Field("simulated", &Rigidbody2D::simulated_)
      .Field("mergeChildCircles", &Rigidbody2D::mergeChildCircles_)
      .Field("isBullet", &Rigidbody2D::bullet_)
      .Field("sharedMaterial", &Rigidbody2D::material_)
      .Property<glm::vec2>(
          "velocity", [](const Rigidbody2D& r) { return r.velocity(); },
          [](Rigidbody2D& r, glm::vec2 v) { r.SetVelocity(v); }, kVelocity)
      .Property<float>(
          "angularVelocity", [](const Rigidbody2D& r) { return r.angularVelocity(); },
          [](Rigidbody2D& r, float w) { r.SetAngularVelocity(w); }, kAngle);
}

Rigidbody2D::~Rigidbody2D() {
  // After OnDisable body_ is already null and nothing is left to do.
  if (body_) engine().physics().ForgetBody(*this);
}

void Rigidbody2D::OnEnable() { engine().physics().AddBody(*this); }
void Rigidbody2D::OnDisable() { engine().physics().RemoveBody(*this); }

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (bodyType_ == type) return;
  // Stored before the call, because ChangeBodyType reads the new type from the field.
  bodyType_ = type;
  if (body_) engine().physics().ChangeBodyType(*this);
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
  // Only a kinematic body turns dynamic on false: scene data saying "Static" and
  // "isKinematic": false keeps its static body.
  if (kinematic)
    SetBodyType(RigidbodyType2D::Kinematic);
  else if (bodyType_ == RigidbodyType2D::Kinematic)
    SetBodyType(RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
  // Switching it off keeps the last computed mass as the set one.
  useAutoMass_ = autoMass;
  if (body_) ApplyMass();
}

// Colliders may have changed since the mass was last summed, so a pending change is worked out now
// instead of returning an old value.
float Rigidbody2D::mass() {
  if (body_ && massDirty_) ApplyMass();
  return mass_;
}

void Rigidbody2D::SetMass(float mass) {
  mass = LimitedMass(mass, kMinMass, gameObject());
  // Written so that NaN, which fails the comparison, also becomes kMinMass.
  mass_ = mass > kMinMass ? mass : kMinMass;
  useAutoMass_ = false;
  if (body_) ApplyMass();
}

// Sums area, centre and inertia over the colliders, scales them to the wanted mass and hands the
// result to Box2D. Without a body it just clears the flag.
void Rigidbody2D::ApplyMass() {
  massDirty_ = false;
  if (!body_) return;
  // Fixtures carry density 0, so Box2D never recomputes the mass fixture by fixture; it is
  // summed here once for the whole compound (area x density 1), in Box2D's units: the area
  // comes back to game units for the automatic mass, the inertia stays in Box2D's.
  const float scale = engine().physics().lengthScale();
  float area = 0, inertia = 0;
  b2Vec2 moment(0, 0);
  auto add = [&](const b2Shape& shape) {
    b2MassData md;
    shape.ComputeMass(&md, 1.0f);
    // With density 1 the mass Box2D returns is the area. Overlapping shapes count in full, so two
    // equal circles on the same spot weigh twice one.
    area += md.mass;
    moment += md.mass * md.center;
    // Box2D gives each shape's inertia about the body's origin, so the values can simply be added.
    inertia += md.I;
  };
  for (const Collider2D* c : colliders_) {
    if (c->chainMember_) {
      // Every member of a merged chain weighs, whether it has a shape or not.
      engine().physics().ForEachShape(*c, add);
      continue;
    }
    for (const b2Fixture* f : c->fixtures_) add(*f->GetShape());
  }
  b2MassData md;
  // The area-weighted mean of the shapes' centres; without any area it is the body's origin.
  md.center = area > 0 ? (1.0f / area) * moment : b2Vec2(0, 0);
  const float d2 = b2Dot(md.center, md.center);
  // With a scale of 0.5, a 2 x 2 box in game units has area 1 in Box2D, and 1 / 0.25 gives mass 4.
  // A body without area weighs 1.
  if (useAutoMass_) mass_ = area > 0 ? area / (scale * scale) : 1.0f;
  if (!(mass_ > kMinMass)) mass_ = kMinMass;
  md.mass = mass_;
  // Moves the inertia to the centre of mass and scales it from area to mass. A 1 x 1 box centred
  // at (2, 0) has area 1, inertia 4.167 and d2 4, leaving 0.167; at mass 3 that is 0.5, and the
  // next line gives 0.5 + 12 = 12.5 about the origin.
  const float centralInertia = area > 0 ? (inertia - area * d2) * (mass_ / area) : 0.0f;
  md.I = centralInertia + mass_ * d2;
  // Box2D takes the inertia about the origin and asserts what it derives is positive.
  if (!(centralInertia > 0) || !(md.I - mass_ * d2 > 0)) md.I = 0;
  // With an inertia of 0 the body does not turn under torque. Box2D ignores this call for bodies
  // that are not dynamic.
  body_->SetMassData(&md);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = LimitedGravityScale(scale, gravityScale_, gameObject());
  if (body_) body_->SetGravityScale(gravityScale_);
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = LimitedDrag(drag, drag_, "drag", gameObject());
  if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = LimitedDrag(drag, angularDrag_, "angularDrag", gameObject());
  if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (!body_) return;
  body_->SetFixedRotation(freeze);  // resets Box2D's mass: ours goes back on
  ApplyMass();
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (simulated_ == simulated) return;
  simulated_ = simulated;
  if (body_) body_->SetEnabled(simulated);
}

void Rigidbody2D::SetMergeChildCircles(bool merge) {
  if (mergeChildCircles_ == merge) return;
  // Set before ReshapeChain, which compares each collider's membership with the new value.
  mergeChildCircles_ = merge;
  if (body_) engine().physics().ReshapeChain(*this);
}

void Rigidbody2D::SetIsBullet(bool bullet) {
  bullet_ = bullet;
  if (body_) body_->SetBullet(bullet);
}

void Rigidbody2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
  material_ = std::move(material);
  // Colliders attached later are not reached here. Without a body the list is empty.
  for (Collider2D* c : colliders_) engine().physics().UpdateMaterial(*c);
}

glm::vec2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  return engine().physics().FromBox2D(body_->GetLinearVelocity());
}

void Rigidbody2D::SetVelocity(glm::vec2 velocity) {
  velocity = LimitedVelocity(velocity, gameObject());
  // Kept for a body made later; while one exists the field may lag behind, and DropBody refreshes
  // it.
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity(engine().physics().ToBox2D(velocity));
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kDegPerRad : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  degreesPerSecond = LimitedAngularVelocity(degreesPerSecond, gameObject());
  angularVelocity_ = degreesPerSecond;
  // Degrees to radians: 90 becomes about 1.571.
  if (body_) body_->SetAngularVelocity(degreesPerSecond / kDegPerRad);
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
  // Without a body the force is lost, not saved for later.
  if (!body_) return;
  force = LimitedForce(force, gameObject());
  // Force and impulse both contain length once, so the plain conversion fits either mode.
  const b2Vec2 f = engine().physics().ToBox2D(force);  // mass x length / time^n
  if (mode == ForceMode2D::Force)
    body_->ApplyForceToCenter(f, true);
  else
    body_->ApplyLinearImpulseToCenter(f, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_) return;
  torque = LimitedTorque(torque, gameObject());
  const float scale = engine().physics().lengthScale();
  // Torque contains length twice: with a scale of 0.5, a torque of 8 becomes 2.
  torque *= scale * scale;  // mass x length^2 / time^n
  if (mode == ForceMode2D::Force)
    body_->ApplyTorque(torque, true);
  else
    body_->ApplyAngularImpulse(torque, true);
}

glm::vec2 Rigidbody2D::position() const {
  if (!body_) {
    const glm::vec3 p = transform().position();
    return {p.x, p.y};
  }
  return engine().physics().FromBox2D(body_->GetPosition());
}

float Rigidbody2D::rotation() const {
  return body_ ? body_->GetAngle() * kDegPerRad : transform().eulerAngles().z;
}

// False without a body, as for one that sleeps.
bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

}  // namespace engine
