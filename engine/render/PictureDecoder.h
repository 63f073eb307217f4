#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Picture.h"

namespace engine {

// The formats a downloaded picture may have, told from its first bytes.
enum class PictureFormat { Unknown, Png, Jpeg, Webp };

// What a picture's header says about it, read without decoding anything.
struct PictureHeader {
  PictureFormat format = PictureFormat::Unknown;
  int width = 0;
  int height = 0;
};

// Reads the format and the claimed size from the header of a PNG, JPEG or WebP file in memory;
// format Unknown (size 0) when the bytes are none of them or the header is cut short.
PictureHeader ReadPictureHeader(std::string_view bytes);

// Pixels of `picture` averaged down by a whole factor until it fits `fit` (pixels a side); the
// picture itself when it fits already.
std::shared_ptr<Picture> ShrinkToFit(std::shared_ptr<Picture> picture, glm::ivec2 fit);

// A picture being decoded away from the frame: poll done(), then take its result.
class PictureJob {
 public:
  virtual ~PictureJob() = default;
  virtual bool done() = 0;
  // Once done: the pixels, or null with the reason in `error`.
  virtual std::shared_ptr<Picture> Take(std::string& error) = 0;
};

// Turns the bytes of a downloaded picture into pixels. Only PNG, JPEG and WebP are accepted,
// and a picture whose header claims more than kMaxSide pixels a side is refused before any
// pixel is decoded, so a hostile file cannot make the game allocate gigabytes.
class PictureDecoder {
 public:
  static constexpr int kMaxSide = 4096;

  virtual ~PictureDecoder() = default;
  // The pixels, or null with the reason in `error`.
  std::shared_ptr<Picture> Decode(std::string_view bytes, std::string& error);
  // Decode, then ShrinkToFit `fit`: at most what the page draws is kept in memory.
  std::shared_ptr<Picture> DecodeToFit(std::string_view bytes, glm::ivec2 fit, std::string& error);
  // DecodeToFit off the frame where the platform can (a worker thread), else at once. The
  // decoder outlives its jobs.
  virtual std::unique_ptr<PictureJob> DecodeLater(std::string bytes, glm::ivec2 fit);
  virtual bool Supports(PictureFormat format) const = 0;

 protected:
  // Decodes a picture whose header has been checked.
  virtual std::shared_ptr<Picture> DecodePixels(std::string_view bytes, const PictureHeader& header,
                                                std::string& error) = 0;
};

// Decodes nothing (runs without the platform's image library).
class NullPictureDecoder : public PictureDecoder {
 public:
  bool Supports(PictureFormat) const override { return false; }

 protected:
  std::shared_ptr<Picture> DecodePixels(std::string_view, const PictureHeader&,
                                        std::string& error) override {
    error = "no picture decoder in this run";
    return nullptr;
  }
};

const char* PictureFormatName(PictureFormat format);

}  // namespace engine
