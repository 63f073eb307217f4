/*
 * Walks the chain once, dropping a circle when the last kept one and the next lie close enough
 * without it.
 */
#include "engine/physics/CircleChainMerger.h"

#include <algorithm>

namespace engine {

std::vector<bool> CircleChainMerger::Kept() const {
  std::vector<bool> keep(circles_.size(), false);
  size_t last = 0;
  for (size_t i = 0; i < circles_.size(); ++i) {
    if (i == 0 || i + 1 == circles_.size()) {
      keep[i] = true;
      last = i;
      continue;
    }
    const float reach = std::min(circles_[last].radius, circles_[i + 1].radius);
    // With radii 1 and centres at 0, 0.6 and 1.2, the span 1.2 exceeds 1.0001, so the middle one
    // stays.
    if (glm::distance(circles_[last].centre, circles_[i + 1].centre) > reach * 1.0001f) {
      keep[i] = true;
      last = i;
    }
  }
  return keep;
}

}  // namespace engine
