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
constexpr float kMaxAngle = 1e6f;         // radians: past this a float has no room for a turn
constexpr float kMaxForce = 1e9f;         // forces, impulses and torques
constexpr float kMaxMass = 1e6f;
constexpr float kMaxDamping = 1e4f;  // drag and angular drag
constexpr float kMaxGravityScale = 1e3f;
}  // namespace physics_limits

// One check per kind of value, called from the setters and wherever a value is handed to Box2D:
// `value` when it is finite and in range, else clamped into it (NaN reads as a neutral value:
// zero, or what the component had before when `previous` is given).
glm::vec2 LimitedPosition(glm::vec2 position, const GameObject& where);
float LimitedAngle(float radians, const GameObject& where);
glm::vec2 LimitedVelocity(glm::vec2 velocity, const GameObject& where);
float LimitedAngularVelocity(float degreesPerSecond, const GameObject& where);
glm::vec2 LimitedForce(glm::vec2 force, const GameObject& where);
float LimitedTorque(float torque, const GameObject& where);
float LimitedMass(float mass, float fallback, const GameObject& where);
float LimitedDrag(float drag, float previous, std::string_view what, const GameObject& where);
float LimitedGravityScale(float scale, float previous, const GameObject& where);
// Finite and inside the world Box2D can work in. Shapes are built in Box2D's own units
// (PhysicsWorld::kLengthScale times the game's), so these take the limit at that scale.
bool IsUsablePoint(glm::vec2 p);
bool IsUsableLength(float length);

}  // namespace engine
