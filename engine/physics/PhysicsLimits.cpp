#include "engine/physics/PhysicsLimits.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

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
  if (value >= lo && value <= hi) return value;
  Refused(what, where, value);
  if (std::isnan(value)) return fallback;
  return value < lo ? lo : hi;
}

}  // namespace

float LimitedFloat(float value, float lo, float hi, float fallback, std::string_view what,
                   const GameObject& where) {
  return Limit(value, lo, hi, fallback, what, where);
}

glm::vec2 LimitedVector(glm::vec2 value, float limit, std::string_view what,
                        const GameObject& where) {
  return {Limit(value.x, -limit, limit, 0.0f, what, where),
          Limit(value.y, -limit, limit, 0.0f, what, where)};
}

bool IsUsablePoint(glm::vec2 p) {
  using physics_limits::kMaxCoordinate;
  return std::fabs(p.x) <= kMaxCoordinate && std::fabs(p.y) <= kMaxCoordinate;
}

}  // namespace engine
