/*
 * Holds numbers bound for the physics engine to fixed ranges. The Limited functions choose bounds
 * and a fallback for one kind of value, and Limit tests it, reports a bad one through Refused and
 * returns a replacement. The IsUsable checks only answer yes or no: they neither change a value
 * nor warn.
 */
#include "engine/physics/PhysicsLimits.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// The key joins kind and object path but leaves out the value, so a number that changes every step
// still maps to one key. Both axes of a vector share it too.
void Refused(std::string_view what, const GameObject& where, double value) {
  char shown[32];
  std::snprintf(shown, sizeof shown, "%g", value);
  std::string key = "physics-limit:";
  key += what;
  key += '@';
  key += where.Path();
  Log::WarnOnce(key, std::string(what) + " of " + where.Path() + " out of range (" + shown +
                         "): kept inside what physics can take");
}

float Limit(float value, float lo, float hi, float fallback, std::string_view what,
            const GameObject& where) {
  // NaN fails both comparisons, so it falls through with the out-of-range values.
  if (value >= lo && value <= hi) return value;
  Refused(what, where, value);
  // Must come before the clamp: NaN < lo is false, so NaN would otherwise come back as hi.
  if (std::isnan(value)) return fallback;
  return value < lo ? lo : hi;
}

// Axes are clamped separately, so the direction can change: velocity (200000, 1000) becomes
// (100000, 1000).
glm::vec2 LimitedVector(glm::vec2 value, float limit, std::string_view what,
                        const GameObject& where) {
  return {Limit(value.x, -limit, limit, 0.0f, what, where),
          Limit(value.y, -limit, limit, 0.0f, what, where)};
}

}  // namespace

using namespace physics_limits;

glm::vec2 LimitedPosition(glm::vec2 position, const GameObject& where) {
  return LimitedVector(position, kMaxCoordinate, "position", where);
}
float LimitedAngle(float radians, const GameObject& where) {
  return Limit(radians, -kMaxAngle, kMaxAngle, 0.0f, "rotation", where);
}
glm::vec2 LimitedVelocity(glm::vec2 velocity, const GameObject& where) {
  return LimitedVector(velocity, kMaxSpeed, "velocity", where);
}
float LimitedAngularVelocity(float degreesPerSecond, const GameObject& where) {
  return Limit(degreesPerSecond, -kMaxAngularSpeed, kMaxAngularSpeed, 0.0f, "angularVelocity",
               where);
}
glm::vec2 LimitedForce(glm::vec2 force, const GameObject& where) {
  return LimitedVector(force, kMaxForce, "force", where);
}
float LimitedTorque(float torque, const GameObject& where) {
  return Limit(torque, -kMaxForce, kMaxForce, 0.0f, "torque", where);
}
// The fallback serves NaN only; a mass of -5 becomes 0.
float LimitedMass(float mass, float fallback, const GameObject& where) {
  return Limit(mass, 0.0f, kMaxMass, fallback, "mass", where);
}
float LimitedDrag(float drag, float previous, std::string_view what, const GameObject& where) {
  return Limit(drag, 0.0f, kMaxDamping, previous, what, where);
}
float LimitedGravityScale(float scale, float previous, const GameObject& where) {
  return Limit(scale, -kMaxGravityScale, kMaxGravityScale, previous, "gravityScale", where);
}

bool IsUsableLength(float length) {
  // NaN compares false and infinity exceeds the limit, so both are refused.
  return std::fabs(length) <= kMaxCoordinate * PhysicsWorld::kLengthScale;
}
bool IsUsablePoint(glm::vec2 p) { return IsUsableLength(p.x) && IsUsableLength(p.y); }

}  // namespace engine
