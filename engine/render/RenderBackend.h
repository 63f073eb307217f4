#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/render/DrawList.h"

namespace engine {

// Draws a DrawList: the SDL window, a software surface for headless runs, or nothing (tests).
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Size of the output in pixels (the window's drawable size, or the surface's).
  virtual glm::ivec2 OutputSize() const = 0;
  virtual void Draw(const DrawList& list) = 0;
  virtual void Present() {}
  // Writes the last drawn frame to a PNG file; false (with a log line) on failure.
  virtual bool SaveScreenshot(const std::string& path) = 0;
  // Pixel size of a text as it would be rasterised (for layout).
  virtual glm::ivec2 MeasureText(const std::string& text, const std::string& fontPath,
                                 int pixelSize) = 0;
  // Natural pixel size of an image file (SVG view box or PNG); {0,0} if unreadable.
  virtual glm::ivec2 ImageSize(const std::string& path) = 0;
};

// Draws nothing; measures text roughly. For tests of game rules.
class NullRenderBackend : public RenderBackend {
 public:
  glm::ivec2 OutputSize() const override { return size_; }
  void SetOutputSize(glm::ivec2 s) { size_ = s; }
  void Draw(const DrawList& list) override { last_ = list; }
  bool SaveScreenshot(const std::string&) override { return false; }
  glm::ivec2 MeasureText(const std::string& text, const std::string&, int pixelSize) override {
    return {static_cast<int>(text.size()) * pixelSize / 2, pixelSize};
  }
  glm::ivec2 ImageSize(const std::string&) override { return {100, 100}; }
  const DrawList& last() const { return last_; }

 private:
  glm::ivec2 size_{1080, 1920};
  DrawList last_;
};

}  // namespace engine
