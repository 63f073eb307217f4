#pragma once
#include <glm/glm.hpp>
#include <string_view>

namespace engine {

class GameObject;

// What Box2D may be handed. Scene data is held to tighter ranges when it is read; values set by
// code pass through these at the component boundary. Box2D's checks are asserts that abort the
// game, and a NaN force or mass makes every later step crawl, so a value that is not finite or is
// out of range is replaced here, with one warning per object and kind of value.
namespace physics_limits {
constexpr float kMaxCoordinate = 1e5f;    // positions and shape points, world units
constexpr float kMaxSpeed = 1e5f;         // units per second
constexpr float kMaxAngularSpeed = 1e6f;  // degrees per second
constexpr float kMaxForce = 1e9f;         // forces, impulses and torques
constexpr float kMaxMass = 1e6f;
constexpr float kMaxDamping = 1e4f;  // drag and angular drag
constexpr float kMaxGravityScale = 1e3f;
}  // namespace physics_limits

// `value` when it is finite and inside [lo, hi]; else clamped into it, NaN reading as `fallback`.
float LimitedFloat(float value, float lo, float hi, float fallback, std::string_view what,
                   const GameObject& where);
// Each component finite and inside [-limit, limit] (NaN reads as 0).
glm::vec2 LimitedVector(glm::vec2 value, float limit, std::string_view what,
                        const GameObject& where);
// Finite and inside the world Box2D can work in.
bool IsUsablePoint(glm::vec2 p);

}  // namespace engine
