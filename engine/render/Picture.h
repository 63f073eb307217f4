#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

// Decoded pixels held in memory (a downloaded picture): rows from the top, 4 bytes per pixel in
// the order red, green, blue, alpha. Shared by the sprite that shows it and the draw lists.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  uint64_t id = 0;  // unique per picture: the backend keys its texture on it

  glm::ivec2 size() const { return {width, height}; }
  // A picture with the next free id.
  static std::shared_ptr<Picture> Make(int width, int height, std::vector<uint8_t> rgba);
};

}  // namespace engine
