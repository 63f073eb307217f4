/*
 * Reads a surface material from a JSON file into a shared object. Load checks the whole file
 * before it constructs anything, so a caller gets either a complete material or null with the
 * reason in error.
 */
#include "engine/physics/PhysicsMaterial2D.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Resources.h"

namespace engine {

// Stores the values as given; the 0 to 1000 range is checked only in Load.
PhysicsMaterial2D::PhysicsMaterial2D(std::string name, float friction, float bounciness)
    : name_(std::move(name)), friction_(friction), bounciness_(bounciness) {}

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::Load(Resources& resources,
                                                           const std::string& name,
                                                           std::string& error) {
  const auto path = resources.PathOf("materials", name + ".physics.json");
  nlohmann::json j;
  if (!resources.ReadJson("materials", name + ".physics.json", "physics material \"" + name + "\"",
                          j, error))
    return nullptr;
  if (!j.is_object()) {
    error = path.string() + ": a physics material is an object {\"friction\", \"bounciness\"}";
    return nullptr;
  }
  // A key the file leaves out keeps its default: {"friction": 1} gives friction 1 and bounciness
  // 0.
  float friction = kDefaultFriction;
  float bounciness = kDefaultBounciness;
  for (const auto& [key, value] : j.items()) {
    // Refusing unknown keys makes a misspelling such as "Friction" fail instead of silently
    // leaving the default.
    if (key != "friction" && key != "bounciness") {
      error = path.string() + ": /" + key + ": unknown field of a physics material";
      return nullptr;
    }
    // Box2D mixes frictions by their product: anything past 1000 is as good as glue anyway.
    if (!value.is_number() || !(value.get<double>() >= 0 && value.get<double>() <= 1000)) {
      // Bounciness shares this range, so 1.5 is accepted while -0.1 or a quoted "0.4" is refused.
      error = path.string() + ": /" + key + ": expected a number from 0 to 1000";
      return nullptr;
    }
    (key == "friction" ? friction : bounciness) = value.get<float>();
  }
  return std::make_shared<PhysicsMaterial2D>(name, friction, bounciness);
}

}  // namespace engine
