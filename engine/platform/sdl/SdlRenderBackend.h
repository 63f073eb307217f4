#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

// Draws draw lists with SDL: into a window, or into a software surface for headless runs and
// image tests. SDL stays behind the pimpl so tests and the game never see its headers.
class SdlRenderBackend : public RenderBackend {
 public:
  enum class Mode { Windowed, Headless };
  struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Inkfall";
    bool vsync = true;
    std::string icon;  // an image file (PNG or SVG) shown as the window's icon; empty: none
  };

  // Null (with a log line) when no window or renderer can be made.
  static std::unique_ptr<SdlRenderBackend> OpenWindow(const WindowOptions& options);
  static std::unique_ptr<SdlRenderBackend> OpenHeadless(int width = 1080, int height = 1920);
  ~SdlRenderBackend() override;
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  Mode mode() const;
  glm::ivec2 OutputSize() const override;
  void Draw(const DrawList& list) override;
  void Present() override;
  bool SaveScreenshot(const std::string& path) override;
  glm::ivec2 MeasureText(const std::string& text, const std::string& fontPath,
                         int pixelSize) override;
  glm::ivec2 ImageSize(const std::string& path) override;

  // The last drawn frame, opaque, one 0xRRGGBBAA value per pixel, rows from the top.
  bool ReadPixels(std::vector<uint32_t>& rgba, int& width, int& height);
  // Output pixels per window coordinate: more than 1 on high-DPI screens, 1 when headless.
  glm::vec2 WindowToOutputScale() const;
  // Textures currently kept (for tests of the cache).
  size_t CachedTextureCount() const;

  struct Impl;  // only the backend's own source can make one: use the Open functions
  explicit SdlRenderBackend(std::unique_ptr<Impl> impl);

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
