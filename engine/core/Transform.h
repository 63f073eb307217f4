#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

namespace engine {

class GameObject;

// Position, rotation and scale of a game object relative to its parent.
// Euler angles given by scene data or code are kept as given (so a tap set to 90 degrees
// reads back exactly 90), and only recomputed when the rotation is set as a quaternion.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;
  int childCount() const;
  Transform& GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);

  // Local values.
  const glm::vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p);
  const glm::quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q);
  glm::vec3 localEulerAngles() const;  // degrees, each in [0, 360)
  void SetLocalEulerAngles(const glm::vec3& degrees);
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s);

  // World values.
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& p);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const;  // degrees, each in [0, 360)
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;

  // The object's axes in world space.
  glm::vec3 right() const;
  glm::vec3 up() const;
  // Turns the object so that its x axis points along dir (the z = 0 plane is assumed).
  void SetRight(const glm::vec3& dir);

  // Cached until the transform or an ancestor changes.
  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;

  // Bumped on every write to this transform or any ancestor's; bodies use it to see moves by code.
  uint64_t Version() const;

 private:
  void Touch() { ++version_; }
  // The world matrix, rebuilt only when this transform, its parent or an ancestor changed.
  const glm::mat4& World() const;

  // In the order a frame reads them: the pose, what World() checks, then its matrix (in the
  // game object, the matrix starts a cache line of its own).
  GameObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  uint64_t version_ = 0;
  // Cache of World(): built from version_ under worldParent_ as it was at worldParentStamp_.
  mutable uint64_t worldVersion_ = ~uint64_t{0};
  mutable const Transform* worldParent_ = nullptr;
  mutable uint64_t worldParentStamp_ = 0;
  mutable glm::mat4 world_{1.0f};
  mutable uint64_t worldStamp_ = 0;  // bumped at each rebuild, so children see it
  std::optional<glm::vec3> localEuler_;
};

glm::vec3 EulerFromQuat(const glm::quat& q);  // degrees, each in [0, 360)
glm::quat QuatFromEuler(const glm::vec3& degrees);

}  // namespace engine
