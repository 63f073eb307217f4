/*
 * Loads an image with SDL_image, converts it to one packed 32-bit format and copies out its pixels
 * without row padding. A failed load or conversion returns false before any output is changed.
 */
#include "engine/platform/sdl/SdlImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

bool ReadImageFile(const std::filesystem::path& file, std::vector<uint32_t>& rgba, int& width,
                   int& height) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) return false;
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
  SDL_FreeSurface(loaded);
  if (!conv) return false;
  width = conv->w;
  height = conv->h;
  rgba.resize(static_cast<size_t>(width) * height);
  SDL_LockSurface(conv);
  for (int y = 0; y < height; ++y) {
    // Rows lie pitch bytes apart, which can be more than width * 4, so the row start is counted in
    // bytes.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) +
                                                        static_cast<size_t>(y) * conv->pitch);
    for (int x = 0; x < width; ++x) rgba[static_cast<size_t>(y) * width + x] = row[x];
  }
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
  return true;
}

}  // namespace engine
