#pragma once
#include <memory>

#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/platform/sdl/SdlClipboard.h"
#include "engine/platform/sdl/SdlInputSource.h"
#include "engine/platform/sdl/SdlRenderBackend.h"

namespace engine {

// SDL, its image loader and its font renderer for the lifetime of this object. Works without a
// display: the window's video system starts only with a window. Backends should be destroyed
// before it; each holds the SDL parts it uses, so a late one still closes safely.
class SdlPlatform {
 public:
  SdlPlatform();
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // False (after a log line) when SDL or its font renderer could not start.
  bool ok() const { return ok_; }

  // Null (with a log line) when no window can be opened.
  static std::unique_ptr<SdlRenderBackend> CreateWindowed(
      const SdlRenderBackend::WindowOptions& options = {});
  static std::unique_ptr<SdlRenderBackend> CreateHeadless(int width = 1080, int height = 1920);
  static std::unique_ptr<SdlAudioBackend> CreateAudio();
  static std::unique_ptr<SdlInputSource> CreateInput(const SdlRenderBackend& output);
  // The window system's clipboard; for a run with a window.
  static std::unique_ptr<SdlClipboard> CreateClipboard();

 private:
  bool ok_ = false;
  bool sdl_ = false, image_ = false, ttf_ = false;
};

}  // namespace engine
