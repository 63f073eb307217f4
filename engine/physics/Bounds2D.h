/*
 * Centre, size and half size are derived from the two corners on each call; edges count as inside,
 * so a zero-size box contains its one point.
 */
#pragma once
#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box in world units.
struct Bounds2D {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 center() const { return (min + max) * 0.5f; }
  glm::vec2 size() const { return max - min; }
  glm::vec2 extents() const { return (max - min) * 0.5f; }
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

}  // namespace engine
