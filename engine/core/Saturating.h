#pragma once
#include <limits>

namespace engine {

// Counters the content can start anywhere (a scene may set one to the largest int) stop at the
// top instead of wrapping around.
inline void SaturatingIncrement(int& n) {
  if (n < std::numeric_limits<int>::max()) ++n;
}

}  // namespace engine
