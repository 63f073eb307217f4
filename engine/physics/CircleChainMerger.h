#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// Chooses which circles of a merged chain keep a shape of their own (Rigidbody2D::
// mergeChildCircles). A member is kept whenever the next one would be more than a radius from
// the last kept: kept circles overlap so deeply that no drop finds a gap, and the outline stays
// within about 0.013 radii of the chain's. Both ends are always kept.
class CircleChainMerger {
 public:
  // The next circle along the chain, in any one space.
  void Add(glm::vec2 centre, float radius) { circles_.push_back({centre, radius}); }
  // One flag per circle added, in order: true where it keeps its shape.
  std::vector<bool> Kept() const;

 private:
  struct Circle {
    glm::vec2 centre;
    float radius;
  };
  std::vector<Circle> circles_;
};

}  // namespace engine
