#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Picture.h"

namespace engine {

class RenderBackend;
class Resources;

// An image from content/sprites (NAME.svg or NAME.png) at 100 pixels per world unit.
// A missing or unreadable file still loads: it logs one line naming the file and draws as a
// magenta box, so a bad sprite never stops a scene.
class Sprite {
 public:
  static constexpr float kPixelsPerUnit = 100.0f;

  static std::shared_ptr<Sprite> Load(Resources& resources, const std::string& name,
                                      std::string& error);
  // A stand-in for a file that cannot be read (naturalSize 100 x 100 pixels).
  static std::shared_ptr<Sprite> Placeholder(std::string name, std::string path);
  // A picture decoded in memory (a download), covering the whole of it.
  static std::shared_ptr<Sprite> FromPicture(std::string name,
                                             std::shared_ptr<const Picture> picture);

  Sprite(std::string name, std::string path, glm::ivec2 fileSize, bool svg, bool missing);

  const std::string& AssetName() const { return name_; }
  const std::string& path() const { return path_; }
  bool IsSvg() const { return svg_; }
  bool missing() const { return missing_; }
  const std::shared_ptr<const Picture>& picture() const { return picture_; }
  float pixelsPerUnit() const { return kPixelsPerUnit; }

  // Natural size in pixels: the backend's answer when there is a backend (asked once), else
  // what the file itself says.
  glm::ivec2 PixelSize(RenderBackend* backend) const;
  glm::vec2 WorldSize(RenderBackend* backend) const {
    return glm::vec2(PixelSize(backend)) / kPixelsPerUnit;
  }

  // The texture to draw this sprite covering drawnPixels on screen. SVGs are rasterised at that
  // size (rounded up to a few sizes, so a growing tween reuses textures); PNGs at their own.
  TextureRequest Request(glm::vec2 drawnPixels, bool repeat = false) const;
  // Raster size for an SVG drawn over `pixels` output pixels: whole, at least 1, stepped.
  static int RasterSize(float pixels);

 private:
  std::string name_;
  std::string path_;
  glm::ivec2 fileSize_;
  bool svg_;
  bool missing_;
  std::shared_ptr<const Picture> picture_;
  mutable glm::ivec2 backendSize_{0};
  mutable const RenderBackend* askedBackend_ = nullptr;
};

}  // namespace engine
