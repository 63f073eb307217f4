/*
 * A sprite is either an image file found by name or a picture already in memory, and it turns into
 * a texture request when drawn. Load reports an error only for a path that fails the folder check;
 * a missing or unreadable file gives a placeholder instead. PixelSize prefers the backend's own
 * measurement of the file, and Request picks a raster size for SVG files only.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"
#include "engine/log/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SvgSize.h"

namespace engine {
namespace {

constexpr glm::ivec2 kPlaceholderSize{100, 100};
constexpr int kMaxRaster = 4096;

// Reads just the first 24 bytes; a size of zero tells Load to fall back to the placeholder.
glm::ivec2 PngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[24] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return {0, 0};
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(kSignature, kSignature + 8, head) || std::string(head + 12, head + 16) != "IHDR")
    return {0, 0};
  auto be32 = [&](int at) {
    return static_cast<int>((uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) |
                            (uint32_t{head[at + 2]} << 8) | uint32_t{head[at + 3]});
  };
  const int w = be32(16);
  const int h = be32(20);
  // A stored size with its top bit set comes out negative as an int and is refused here too.
  if (w <= 0 || h <= 0) return {0, 0};
  return {w, h};
}

}  // namespace

Sprite::Sprite(std::string name, std::string path, glm::ivec2 fileSize, bool svg, bool missing)
    : name_(std::move(name)),
      path_(std::move(path)),
      fileSize_(fileSize),
      svg_(svg),
      missing_(missing) {}

std::shared_ptr<Sprite> Sprite::Placeholder(std::string name, std::string path) {
  return std::make_shared<Sprite>(std::move(name), std::move(path), kPlaceholderSize, false, true);
}

std::shared_ptr<Sprite> Sprite::FromPicture(std::string name,
                                            std::shared_ptr<const Picture> picture) {
  const glm::ivec2 size = picture ? picture->size() : kPlaceholderSize;
  auto s = std::make_shared<Sprite>(std::move(name), std::string(), size, false, !picture);
  // Moved last, because the size and the missing flag are both read from the picture first.
  s->picture_ = std::move(picture);
  return s;
}

std::shared_ptr<Sprite> Sprite::Load(Resources& resources, const std::string& name,
                                     std::string& error) {
  // "ball" finds ball.svg, then ball.png; a name with an extension is taken as it is.
  std::filesystem::path file;
  const std::filesystem::path asked(name);
  std::error_code ec;  // a name too long for the filesystem is a missing sprite
  // Any dot suffix counts as an extension: "ball.v2" is looked up exactly so, with no .svg or .png
  // added.
  if (asked.has_extension()) {
    file = resources.PathOf("sprites", name);
  } else {
    file = resources.PathOf("sprites", name + ".svg");
    // When neither file exists, the .svg path stays and is the one named in the warning.
    if (!std::filesystem::exists(file, ec)) {
      const auto png = resources.PathOf("sprites", name + ".png");
      if (std::filesystem::exists(png, ec)) file = png;
    }
  }
  if (const std::string outside = resources.CheckInside("sprites", file); !outside.empty()) {
    error = "sprite \"" + Excerpt(name) + "\": " + outside;
    return nullptr;
  }
  if (!std::filesystem::exists(file, ec)) {
    Log::warning("missing sprite \"" + name + "\" (" + file.string() + "): drawn as a magenta box");
    return Placeholder(name, file.string());
  }
  const bool svg = file.extension() == ".svg";
  const glm::ivec2 size = svg ? SvgFileSize(file) : PngSize(file);
  if (size.x <= 0 || size.y <= 0) {
    Log::warning("unreadable sprite \"" + name + "\" (" + file.string() +
                 "): drawn as a magenta box");
    return Placeholder(name, file.string());
  }
  return std::make_shared<Sprite>(name, file.string(), size, svg, false);
}

glm::ivec2 Sprite::PixelSize(RenderBackend* backend) const {
  if (!backend || missing_ || picture_) return fileSize_;
  // The backend's answer is kept, including a failed one, and asked for again only when a
  // different backend is passed.
  if (askedBackend_ != backend) {
    askedBackend_ = backend;
    backendSize_ = backend->ImageSize(path_);
  }
  return backendSize_.x > 0 && backendSize_.y > 0 ? backendSize_ : fileSize_;
}

int Sprite::RasterSize(float pixels) {
  // Written as a negation so that NaN also gives 1.
  if (!(pixels > 1.0f)) return 1;
  // A hair of slack: a quad meant to be 12 px that measures 12.0001 must not ask for 13.
  const int n =
      static_cast<int>(std::ceil(std::min(pixels, static_cast<float>(kMaxRaster)) - 0.05f));
  // Steps grow with the size (always under about 6 %): never blurry, yet a scale tween
  // asks for a handful of textures instead of one per frame.
  const int step = n <= 64 ? 1 : n <= 128 ? 4 : n <= 256 ? 8 : n <= 512 ? 16 : n <= 1024 ? 32 : 64;
  // Rounds up to a multiple of the step: 300 pixels use step 16 and give 304, as does every whole
  // size from 289 to 304.
  return std::min(kMaxRaster, (n + step - 1) / step * step);
}

TextureRequest Sprite::Request(glm::vec2 drawnPixels, bool repeat) const {
  TextureRequest r;
  // Pixels in memory have one fixed size, so the drawn size is ignored.
  if (picture_) {
    r.kind = TextureRequest::Kind::Pixels;
    r.picture = picture_;
    r.repeat = repeat;
    return r;
  }
  r.kind = TextureRequest::Kind::Image;
  r.path = path_;
  r.repeat = repeat;
  // Only an SVG is rasterised to suit the drawn size. The absolute value lets a quad with negative
  // extents ask for the same texture as its mirror image.
  if (svg_) {
    r.pixelWidth = RasterSize(std::abs(drawnPixels.x));
    r.pixelHeight = RasterSize(std::abs(drawnPixels.y));
  }
  return r;
}

}  // namespace engine
