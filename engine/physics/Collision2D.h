#pragma once
#include <array>
#include <glm/glm.hpp>

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// What a component learns about a collision that began, seen from its own side:
// `otherCollider` is its own collider in the contact, `collider` the one it touched.
struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;       // body of `collider` (null for the static world)
  Rigidbody2D* otherRigidbody = nullptr;  // body of `otherCollider`
  int contactCount = 0;
  std::array<glm::vec2, 2> contacts{};  // world points, contactCount of them
  glm::vec2 normal{0.0f};               // from `collider` towards `otherCollider`
  glm::vec2 relativeVelocity{0.0f};     // velocity of `collider` minus that of `otherCollider`

  // The object that was hit.
  GameObject& gameObject() const;
  Transform& transform() const;
};

}  // namespace engine
