#pragma once
// Texture requests as the draw list receives them, for tests of the draw list and the
// backends that rasterise them.
#include <string>

#include "engine/render/DrawList.h"

namespace testsupport {

inline engine::TextureRequest Image(const std::string& path, int w = 0, int h = 0,
                                    bool repeat = false) {
  engine::TextureRequest r;
  r.kind = engine::TextureRequest::Kind::Image;
  r.path = path;
  r.pixelWidth = w;
  r.pixelHeight = h;
  r.repeat = repeat;
  return r;
}

inline engine::TextureRequest Text(const std::string& text, const std::string& font, int size) {
  engine::TextureRequest r;
  r.kind = engine::TextureRequest::Kind::Text;
  r.text = text;
  r.fontPath = font;
  r.fontPixelSize = size;
  return r;
}

}  // namespace testsupport
