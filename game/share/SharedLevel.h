#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

// A level as it travels in a share code: the scene, the dog successes that win it (0 for a
// water level) and its proof, the winning strokes as replay text.
struct SharedLevel {
  nlohmann::json scene;
  int32_t dogs = 0;
  std::string proof;
};

}  // namespace game
