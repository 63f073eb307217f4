#include "engine/render/Picture.h"

#include <atomic>

namespace engine {

std::shared_ptr<Picture> Picture::Make(int width, int height, std::vector<uint8_t> rgba) {
  // Ids only ever grow, so a texture cached for a freed picture is never shown for a new one.
  static std::atomic<uint64_t> next{1};
  auto p = std::make_shared<Picture>();
  p->width = width;
  p->height = height;
  p->rgba = std::move(rgba);
  p->id = next++;
  return p;
}

}  // namespace engine
