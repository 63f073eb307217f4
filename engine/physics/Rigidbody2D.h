#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/RigidbodyType2D.h"

class b2Body;

namespace engine {

class Collider2D;

// A Box2D body for its object. It owns every collider on its object and below it, down to the
// next Rigidbody2D: a drawn line with a hundred circle children is one body with a hundred
// fixtures. Values set before the body exists (scene data, an inactive object) apply when it
// is made. Angles are in degrees, angular velocity in degrees per second.
class Rigidbody2D : public Component {
 public:
  static void Reflect(TypeBuilder<Rigidbody2D>& t);
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  // Keeps the position; Box2D's rules for the new type apply (a static body stops).
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool kinematic);

  // Automatic mass is the colliders' area times density 1.
  bool useAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool autoMass);
  float mass();
  // Switches automatic mass off; the centre of mass stays, the inertia scales with the mass.
  void SetMass(float mass);

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float drag() const { return drag_; }  // linear damping
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  // A body that is not simulated keeps its fixtures out of contacts and queries.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);
  // A chain of circles below the body (a drawn line: one "Collider" child per short step of the
  // stroke) is simulated with fewer circles: one about every radius of its length, each a member
  // of the chain standing for itself, the members between them keeping their collider component
  // but no shape. Contacts and queries then meet only the kept members; the mass still counts
  // every member. Box2D's pair bookkeeping grows with the square of the fixtures of touching
  // bodies, so lines piled on lines stay cheap this way.
  bool mergeChildCircles() const { return mergeChildCircles_; }
  void SetMergeChildCircles(bool merge);
  // Continuous collision against other moving bodies too (Box2D's bullet): a fast drop cannot
  // pass through a thin body that moves. Against static shapes every body has it.
  bool isBullet() const { return bullet_; }
  void SetIsBullet(bool bullet);
  // The material of its colliders that have none of their own.
  const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);

  glm::vec2 velocity() const;
  void SetVelocity(glm::vec2 velocity);
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // A force acts over the next step only; an impulse changes the velocity at once.
  void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // Where the body is in the physics world (the transform may have moved since).
  glm::vec2 position() const;
  float rotation() const;
  bool IsAwake() const;
  void WakeUp();
  const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }
  b2Body* body() const { return body_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class ContactListener;
  void ApplyMass();

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  bool useAutoMass_ = true;
  float mass_ = 1.0f;  // the set mass, or the automatic one once computed
  float gravityScale_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool simulated_ = true;
  bool mergeChildCircles_ = false;
  bool bullet_ = false;
  std::shared_ptr<PhysicsMaterial2D> material_;
  glm::vec2 velocity_{0.0f};
  float angularVelocity_ = 0.0f;

  // Kept by the physics world.
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;
  int remoteColliders_ = 0;  // colliders on objects below this one
  bool massDirty_ = false;
  bool chainDirty_ = false;
  bool awakeBeforeStep_ = false;
  size_t slot_ = 0;
  uint64_t sweptStep_ = 0;  // step its pairs were last sorted for the sweep
  uint64_t hitStep_ = 0;    // step of the sweep's hits counted in hits_
  int hits_ = 0;
  uint64_t cappedStep_ = 0;              // step it ran out of hits in
  glm::vec2 stepStart_{0.0f};            // Box2D's pose before the step, in its units
  glm::vec2 stepStartTurn_{1.0f, 0.0f};  // its rotation then: cosine and sine
  float stepStartAngle_ = 0;             // and its angle
  uint64_t version_ = 0;                 // transform version after the world's last write
  glm::vec2 lastPosition_{0.0f};         // body pose last written to the transform
  float lastAngle_ = 0.0f;
  glm::vec2 eulerXY_{0.0f};     // tilt about x and y, kept through write-backs
  glm::vec2 builtScale_{1.0f};  // scale the fixtures were built at
};

}  // namespace engine
