#pragma once
#include <memory>
#include <string>

namespace engine {

class Resources;

// Surface behaviour shared by colliders: content/materials/NAME.physics.json holds
// {"friction": 0.4, "bounciness": 0}. Colliders without one use these defaults.
class PhysicsMaterial2D {
 public:
  static constexpr float kDefaultFriction = 0.4f;
  static constexpr float kDefaultBounciness = 0.0f;

  explicit PhysicsMaterial2D(std::string name, float friction = kDefaultFriction,
                             float bounciness = kDefaultBounciness);

  static std::shared_ptr<PhysicsMaterial2D> Load(Resources& resources, const std::string& name,
                                                 std::string& error);
  const std::string& AssetName() const { return name_; }

  float friction() const { return friction_; }
  float bounciness() const { return bounciness_; }

 private:
  std::string name_;
  float friction_;
  float bounciness_;
};

}  // namespace engine
