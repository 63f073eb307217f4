#pragma once
#include <box2d/box2d.h>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsLimits.h"

namespace engine {

// The pose Box2D gets for a transform, and the small conversions the physics world's parts share.

constexpr float kDegPerRad = 57.29577951308232f;

inline glm::vec2 ToGlm(const b2Vec2& v) { return {v.x, v.y}; }

struct Pose {
  glm::vec2 position;
  float angle;     // radians
  glm::vec2 tilt;  // Euler x and y, degrees
};

inline Pose PoseOf(const Transform& t) {
  const glm::vec3 p = t.position();
  const glm::vec3 e = t.eulerAngles();
  // Code may move an object anywhere; Box2D gets a pose inside its world.
  return {LimitedPosition({p.x, p.y}, t.gameObject()),
          LimitedAngle(glm::radians(e.z) + 0.0f, t.gameObject()),
          {e.x, e.y}};
}

}  // namespace engine
