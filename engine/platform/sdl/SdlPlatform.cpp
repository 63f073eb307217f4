#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/log/Log.h"

namespace engine {

SdlPlatform::SdlPlatform() {
  // A click that focuses the window also starts a line.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_Init(0) != 0) {
    Log::error(std::string("cannot start SDL: ") + SDL_GetError());
    return;
  }
  sdl_ = true;
  // PNG and SVG are built into SDL_image; the init only loads optional codecs.
  image_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  if (!image_) Log::warning(std::string("image loader: ") + IMG_GetError());
  if (TTF_Init() != 0) {
    Log::error(std::string("cannot start the font renderer: ") + TTF_GetError());
    return;
  }
  ttf_ = true;
  ok_ = true;
}

SdlPlatform::~SdlPlatform() {
  if (ttf_) TTF_Quit();
  if (image_) IMG_Quit();
  // SDL_Quit would pull the video system from under a window that is still open; a backend
  // that outlives us gives its own subsystem back when it closes.
  if (sdl_ && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

std::unique_ptr<SdlRenderBackend> SdlPlatform::CreateWindowed(
    const SdlRenderBackend::WindowOptions& options) {
  return SdlRenderBackend::OpenWindow(options);
}

std::unique_ptr<SdlRenderBackend> SdlPlatform::CreateHeadless(int width, int height) {
  return SdlRenderBackend::OpenHeadless(width, height);
}

std::unique_ptr<SdlAudioBackend> SdlPlatform::CreateAudio() {
  return std::make_unique<SdlAudioBackend>();
}

std::unique_ptr<SdlInputSource> SdlPlatform::CreateInput(const SdlRenderBackend& output) {
  return std::make_unique<SdlInputSource>(output);
}

std::unique_ptr<SdlClipboard> SdlPlatform::CreateClipboard() {
  return std::make_unique<SdlClipboard>();
}

}  // namespace engine
