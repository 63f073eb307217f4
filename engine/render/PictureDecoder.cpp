/*
 * Picture bytes are recognised by their leading signature and the claimed size is read straight
 * from the header, so Decode can refuse a format or size before DecodePixels runs. DecodeToFit
 * passes the decoded pixels on to ShrinkToFit, and the base DecodeLater does all of that at once
 * and wraps the outcome in a finished job. Failures travel as a null picture with the reason in
 * the error string.
 */
#include "engine/render/PictureDecoder.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Going through unsigned char keeps bytes from 0x80 up from sign-extending. Nothing here checks
// the range, so callers test the size first.
uint32_t Byte(std::string_view b, size_t at) { return static_cast<unsigned char>(b[at]); }
uint32_t Be16(std::string_view b, size_t at) { return Byte(b, at) << 8 | Byte(b, at + 1); }
uint32_t Be32(std::string_view b, size_t at) { return Be16(b, at) << 16 | Be16(b, at + 2); }
uint32_t Le16(std::string_view b, size_t at) { return Byte(b, at) | Byte(b, at + 1) << 8; }
uint32_t Le24(std::string_view b, size_t at) { return Le16(b, at) | Byte(b, at + 2) << 16; }
uint32_t Le32(std::string_view b, size_t at) { return Le24(b, at) | Byte(b, at + 3) << 24; }

PictureHeader Png(std::string_view b) {
  // The 24 bytes are the 8-byte signature, chunk length, chunk type, width and height, the last
  // two at 16 and 20.
  if (b.size() < 24 || b.substr(12, 4) != "IHDR") return {};
  const uint32_t w = Be32(b, 16), h = Be32(b, 20);
  if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return {};
  return {PictureFormat::Png, static_cast<int>(w), static_cast<int>(h)};
}

// The first start-of-frame segment gives the size; markers are walked segment by segment.
PictureHeader Jpeg(std::string_view b) {
  size_t at = 2;
  while (at + 4 <= b.size()) {
    if (Byte(b, at) != 0xff) return {};
    const uint32_t marker = Byte(b, at + 1);
    if (marker == 0xff) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // no length
      at += 2;
      continue;
    }
    if (marker == 0xd9 || marker == 0xda) return {};  // image data before any frame header
    // The length counts its own two bytes but not the marker's, hence the minimum of 2 and the
    // step of 2 + length: a segment at 2 with length 16 leads to 20.
    const uint32_t length = Be16(b, at + 2);
    if (length < 2) return {};
    // C4, C8 and CC lie inside the range but are not frame headers, so they are stepped over like
    // other segments.
    const bool frame =
        marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      // The loop only guarantees four bytes; height and width end at offset 8.
      if (at + 9 > b.size()) return {};
      const uint32_t h = Be16(b, at + 5), w = Be16(b, at + 7);
      if (w == 0 || h == 0) return {};
      return {PictureFormat::Jpeg, static_cast<int>(w), static_cast<int>(h)};
    }
    at += 2 + length;
  }
  return {};
}

PictureHeader Webp(std::string_view b) {
  // The furthest read below is the VP8X height, bytes 27 to 29.
  if (b.size() < 30) return {};
  const std::string_view chunk = b.substr(12, 4);
  uint32_t w = 0, h = 0;
  if (chunk == "VP8 ") {
    if (Byte(b, 23) != 0x9d || Byte(b, 24) != 0x01 || Byte(b, 25) != 0x2a) return {};
    w = Le16(b, 26) & 0x3fff;
    h = Le16(b, 28) & 0x3fff;
  } else if (chunk == "VP8L") {
    if (Byte(b, 20) != 0x2f) return {};
    // Width and height are packed as 14 bits each, stored minus one: a stored 99 means 100 pixels.
    const uint32_t bits = Le32(b, 21);
    w = (bits & 0x3fff) + 1;
    h = ((bits >> 14) & 0x3fff) + 1;
  } else if (chunk == "VP8X") {
    w = Le24(b, 24) + 1;
    h = Le24(b, 27) + 1;
  } else {
    return {};
  }
  if (w == 0 || h == 0) return {};
  return {PictureFormat::Webp, static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace

const char* PictureFormatName(PictureFormat format) {
  switch (format) {
    case PictureFormat::Png:
      return "PNG";
    case PictureFormat::Jpeg:
      return "JPEG";
    case PictureFormat::Webp:
      return "WebP";
    case PictureFormat::Unknown:
      break;
  }
  return "unknown";
}

PictureHeader ReadPictureHeader(std::string_view b) {
  static constexpr char kPng[] = "\x89PNG\r\n\x1a\n";
  if (b.size() >= 8 && std::memcmp(b.data(), kPng, 8) == 0) return Png(b);
  if (b.size() >= 3 && Byte(b, 0) == 0xff && Byte(b, 1) == 0xd8 && Byte(b, 2) == 0xff)
    return Jpeg(b);
  if (b.size() >= 12 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WEBP") return Webp(b);
  return {};
}

std::shared_ptr<Picture> ShrinkToFit(std::shared_ptr<Picture> picture, glm::ivec2 fit) {
  if (!picture || fit.x <= 0 || fit.y <= 0) return picture;
  // Finds the smallest factor whose rounded-up size fits: 1000 x 500 into 300 x 300 fails at 3
  // (334 wide) and stops at 4, giving 250 x 125.
  int k = 1;
  while ((picture->width + k - 1) / k > fit.x || (picture->height + k - 1) / k > fit.y) ++k;
  if (k == 1) return picture;
  const int w = (picture->width + k - 1) / k, h = (picture->height + k - 1) / k;
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Within kMaxSide a block has at most 4096 x 4096 pixels, and 255 times that still fits 32
      // bits.
      uint32_t sum[4] = {0, 0, 0, 0};
      uint32_t n = 0;
      // Blocks on the right and bottom edges may be partial, so n counts the pixels really added.
      // Width 10 with factor 4 leaves columns 8 and 9 for the last block.
      for (int sy = y * k; sy < std::min((y + 1) * k, picture->height); ++sy)
        for (int sx = x * k; sx < std::min((x + 1) * k, picture->width); ++sx, ++n) {
          const uint8_t* p = &picture->rgba[(static_cast<size_t>(sy) * picture->width + sx) * 4];
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
        }
      uint8_t* q = &out[(static_cast<size_t>(y) * w + x) * 4];
      for (int c = 0; c < 4; ++c) q[c] = static_cast<uint8_t>(sum[c] / n);
    }
  return Picture::Make(w, h, std::move(out));
}

namespace {

// A job decoded when it was made.
class DoneJob : public PictureJob {
 public:
  DoneJob(std::shared_ptr<Picture> picture, std::string error)
      : picture_(std::move(picture)), error_(std::move(error)) {}
  bool done() override { return true; }
  // Hands the picture over, so a second call returns null; the error is overwritten even on
  // success.
  std::shared_ptr<Picture> Take(std::string& error) override {
    error = error_;
    return std::move(picture_);
  }

 private:
  std::shared_ptr<Picture> picture_;
  std::string error_;
};

}  // namespace

std::shared_ptr<Picture> PictureDecoder::DecodeToFit(std::string_view bytes, glm::ivec2 fit,
                                                     std::string& error) {
  return ShrinkToFit(Decode(bytes, error), fit);
}

std::unique_ptr<PictureJob> PictureDecoder::DecodeLater(std::string bytes, glm::ivec2 fit) {
  std::string error;
  auto picture = DecodeToFit(bytes, fit, error);
  return std::make_unique<DoneJob>(std::move(picture), std::move(error));
}

std::shared_ptr<Picture> PictureDecoder::Decode(std::string_view bytes, std::string& error) {
  const PictureHeader header = ReadPictureHeader(bytes);
  if (header.format == PictureFormat::Unknown) {
    error = "not a PNG, JPEG or WebP picture";
    return nullptr;
  }
  if (!Supports(header.format)) {
    error = std::string(PictureFormatName(header.format)) + " pictures cannot be decoded here";
    return nullptr;
  }
  if (header.width > kMaxSide || header.height > kMaxSide) {
    error = "picture of " + std::to_string(header.width) + " x " + std::to_string(header.height) +
            " pixels is larger than " + std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide);
    return nullptr;
  }
  auto picture = DecodePixels(bytes, header, error);
  // The side limit was checked against the header, so pixels of another size would have slipped
  // past it.
  if (picture && (picture->width != header.width || picture->height != header.height)) {
    error = "picture decoded to another size than its header gives";
    return nullptr;
  }
  return picture;
}

}  // namespace engine
