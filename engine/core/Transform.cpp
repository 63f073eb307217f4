/*
 * Holds a pose relative to the parent and derives world values by walking up the parent chain.
 * Setters change the local fields and then call Touch(), which raises version_; World() compares
 * that version and the parent's stamp with those its cached matrix was built from, and rebuilds on
 * a difference. Rotation is stored as a quaternion, with the angles as given beside it in
 * localEuler_ while they still describe it.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
float Wrap360(float deg) {
  float w = std::fmod(deg, 360.0f);
  if (w < 0) w += 360.0f;
  // A tiny negative angle such as -1e-6 plus 360 rounds to exactly 360 in float, which would fall
  // outside [0, 360).
  if (w >= 360.0f) w -= 360.0f;
  return w;
}
}  // namespace

// Rotation order z, then x, then y (R = Ry * Rx * Rz), so a 2D turn is the z angle alone.
glm::quat QuatFromEuler(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  // A turn of +0 is exactly the identity: bodies write a z-only angle back after every step,
  // so the sines of the other two are skipped.
  const auto about = [](float a, const glm::vec3& axis) {
    // Negative zero takes the long way because its sine is -0, which is not bit for bit the
    // identity.
    return a == 0.0f && !std::signbit(a) ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f)
                                         : glm::angleAxis(a, axis);
  };
  return about(r.y, glm::vec3(0, 1, 0)) * about(r.x, glm::vec3(1, 0, 0)) *
         about(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
  float y = 0, x = 0, z = 0;
  // The extraction order must match QuatFromEuler; note that the results come out as y, x, z.
  glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Transform* Transform::parent() const {
  return owner_.parent_ ? &owner_.parent_->transform() : nullptr;
}
int Transform::childCount() const { return static_cast<int>(owner_.children_.size()); }
// at() throws on a bad index, including a negative one, which converts to a huge unsigned value.
Transform& Transform::GetChild(int index) const { return owner_.children_.at(index)->transform(); }
int Transform::GetSiblingIndex() const {
  if (!owner_.parent_) return 0;
  const auto& sibs = owner_.parent_->children_;
  for (size_t i = 0; i < sibs.size(); ++i)
    if (sibs[i].get() == &owner_) return static_cast<int>(i);
  return 0;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* np = newParent ? &newParent->gameObject() : nullptr;
  if (np == owner_.parent_) return;
  // Walks from the new parent up to its root; meeting this object there, or as the new parent
  // itself, leaves everything unchanged.
  for (GameObject* a = np; a; a = a->parent_)
    if (a == &owner_) return;  // would make a cycle
  // World values must be read before Reparent, since afterwards they would be computed through the
  // new parent.
  const glm::vec3 wp = position();
  const glm::quat wr = rotation();
  const glm::vec3 ws = lossyScale();
  // Only a root's local angles are also its world angles. They are copied because SetRotation
  // below clears localEuler_.
  const std::optional<glm::vec3> worldEuler =
      localEuler_ && !owner_.parent_ ? localEuler_ : std::nullopt;
  owner_.engine().Reparent(owner_, np);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    const glm::vec3 ps = np ? np->transform().lossyScale() : glm::vec3(1);
    // Divides per axis: world scale 2 under a parent of scale 4 becomes local scale 0.5.
    localScale_ = ws / ps;
    // Keep given angles when no parent turns the object.
    if (worldEuler && (!np || np->transform().rotation() == glm::quat(1, 0, 0, 0)))
      localEuler_ = worldEuler;
  }
  // Needed even when the local values were kept, because a new parent gives them a different world
  // pose.
  Touch();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  Touch();
}
void Transform::SetLocalRotation(const glm::quat& q) {
  localRotation_ = glm::normalize(q);
  localEuler_.reset();
  Touch();
}
glm::vec3 Transform::localEulerAngles() const {
  // Given angles are wrapped only on reading: a stored 450 reads as 90, and -90 as 270.
  if (localEuler_)
    return {Wrap360(localEuler_->x), Wrap360(localEuler_->y), Wrap360(localEuler_->z)};
  return EulerFromQuat(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  localRotation_ = QuatFromEuler(degrees);
  localEuler_ = degrees;
  Touch();
}
void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  Touch();
}

const glm::mat4& Transform::World() const {
  // Every write and every re-parenting bumps version_, so the key below changes with them.
  const Transform* p = parent();
  // The parent refreshes first, so that its stamp is current. A change higher up travels down this
  // way: each rebuilt matrix raises its stamp, which makes the next level rebuild.
  if (p) p->World();
  const uint64_t parentStamp = p ? p->worldStamp_ : 0;
  if (worldVersion_ != version_ || worldParent_ != p || worldParentStamp_ != parentStamp) {
    // Applied right to left: scale, then rotate, then translate.
    const glm::mat4 m = glm::translate(glm::mat4(1), localPosition_) *
                        glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1), localScale_);
    world_ = p ? p->world_ * m : m;
    worldVersion_ = version_;
    worldParent_ = p;
    worldParentStamp_ = parentStamp;
    ++worldStamp_;
  }
  return world_;
}

const glm::mat4& Transform::localToWorldMatrix() const { return World(); }
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
  // The local position is a point in the parent's space, so it goes through the parent's matrix,
  // not this object's own.
  if (const Transform* p = parent()) return p->TransformPoint(localPosition_);
  return localPosition_;
}
void Transform::SetPosition(const glm::vec3& p) {
  if (const Transform* par = parent())
    localPosition_ = par->InverseTransformPoint(p);
  else
    localPosition_ = p;
  Touch();
}
glm::quat Transform::rotation() const {
  if (const Transform* p = parent()) return p->rotation() * localRotation_;
  return localRotation_;
}
void Transform::SetRotation(const glm::quat& q) {
  if (const Transform* p = parent())
    localRotation_ = glm::normalize(glm::inverse(p->rotation()) * q);
  else
    localRotation_ = glm::normalize(q);
  localEuler_.reset();
  Touch();
}
glm::vec3 Transform::eulerAngles() const {
  if (!parent()) return localEulerAngles();
  if (localEuler_ && parent()->rotation() == glm::quat(1, 0, 0, 0)) return localEulerAngles();
  return EulerFromQuat(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
  if (!parent()) {
    SetLocalEulerAngles(degrees);
    return;
  }
  // Under a parent the given angles are not kept; they are worked out from the quaternion when
  // read.
  SetRotation(QuatFromEuler(degrees));
}
glm::vec3 Transform::lossyScale() const {
  if (const Transform* p = parent()) return p->lossyScale() * localScale_;
  return localScale_;
}

glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
void Transform::SetRight(const glm::vec3& dir) {
  const glm::vec2 d(dir.x, dir.y);
  // A zero direction has no angle, so the rotation is reset to the identity. Otherwise (0, 1)
  // gives atan2(1, 0), a turn of 90 degrees.
  if (glm::dot(d, d) <= 0.0f) {
    SetRotation(glm::quat(1, 0, 0, 0));
    return;
  }
  SetRotation(glm::angleAxis(std::atan2(d.y, d.x), glm::vec3(0, 0, 1)));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1));
}

// Versions only grow, so under an unchanged chain of parents a write at any level raises the sum.
uint64_t Transform::Version() const {
  uint64_t v = version_;
  for (const Transform* p = parent(); p; p = p->parent()) v += p->version_;
  return v;
}

}  // namespace engine
