#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/sdl/SdlPictureDecoder.h"

using namespace engine;

namespace {

// A w x h picture, red on the left half and blue on the right, saved as PNG or JPEG in memory.
std::string Encode(int w, int h, bool jpeg) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Rect left{0, 0, w / 2, h}, right{w / 2, 0, w - w / 2, h};
  SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
  std::string out(1 << 20, '\0');
  SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
  const int rc = jpeg ? IMG_SaveJPG_RW(s, rw, 0, 90) : IMG_SavePNG_RW(s, rw, 0);
  out.resize(rc == 0 ? static_cast<size_t>(SDL_RWtell(rw)) : 0);
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return out;
}

// The first bytes of a PNG whose header claims w x h pixels.
std::string PngHeader(uint32_t w, uint32_t h) {
  std::string b = "\x89PNG\r\n\x1a\n";
  b += std::string("\0\0\0\x0dIHDR", 8);
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xff);
  b += std::string("\x08\x06\0\0\0\0\0\0\0", 9);
  return b;
}

// The browser build's image library reads PNG only: it has no feed to download pictures from.
#ifdef __EMSCRIPTEN__
constexpr bool kJpegKinds[] = {false};
constexpr const char* kBigWebpRefusal = "WebP pictures cannot be decoded here";
constexpr const char* kWebpSvgRefusal = kBigWebpRefusal;
#else
constexpr bool kJpegKinds[] = {false, true};
constexpr const char* kBigWebpRefusal = "larger than 4096 x 4096";
constexpr const char* kWebpSvgRefusal = "cannot decode";
#endif

TEST(PictureDecoderTest, DecodesPngAndJpegFromMemory) {
  SdlPictureDecoder decoder;
  for (bool jpeg : kJpegKinds) {
    const std::string bytes = Encode(64, 32, jpeg);
    ASSERT_FALSE(bytes.empty());
    const PictureHeader h = ReadPictureHeader(bytes);
    EXPECT_EQ(h.format, jpeg ? PictureFormat::Jpeg : PictureFormat::Png);
    EXPECT_EQ(h.width, 64);
    EXPECT_EQ(h.height, 32);
    std::string error;
    auto p = decoder.Decode(bytes, error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->size(), glm::ivec2(64, 32));
    ASSERT_EQ(p->rgba.size(), 64u * 32u * 4u);
    EXPECT_GT(p->rgba[0], 200);                       // red on the left
    EXPECT_GT(p->rgba[(10 * 64 + 60) * 4 + 2], 200);  // blue on the right
  }
}

TEST(PictureDecoderTest, RefusesWhatItShouldNotDecode) {
  SdlPictureDecoder decoder;
  std::string webpLossless("RIFF\x20\0\0\0WEBPVP8L", 16);
  webpLossless += std::string("\x10\0\0\0\x2f", 5);
  // 14-bit width-1 and height-1: 49,999 does not fit 14 bits, so claim the largest, 16,384.
  webpLossless += std::string("\xff\xff\xff\x0f", 4) + std::string(8, '\0');
  struct Case {
    const char* name;
    std::string bytes;
    std::string errorHas;
  };
  // A lossless WebP header of 16 x 16 (its RIFF size spelling "<svg", no NUL before the real
  // SVG) over an SVG of that size: decoded as the WebP it claims to be, and refused, never
  // handed to the SVG rasteriser. Found by the feed fuzzer.
  const std::string webpSvg = std::string("RIFF<svgWEBPVP8L\x10\x10\x10\x10\x2f\x0f\xc0\x03\x10 ") +
                              "<svg width='16' height='16'><rect width='16' height='16'/></svg>";
  const Case cases[] = {
      {"an SVG behind a WebP header", webpSvg, kWebpSvgRefusal},
      {"a PNG claiming 50,000 x 50,000", PngHeader(50000, 50000), "larger than 4096 x 4096"},
      {"a PNG claiming 4097 x 1", PngHeader(4097, 1), "larger than 4096 x 4096"},
      {"a WebP claiming 16,384 x 16,384", webpLossless, kBigWebpRefusal},
      {"a PNG cut after its header", PngHeader(16, 16), "cannot decode"},
      {"HTML", "<html><body>not a picture</body></html>", "not a PNG, JPEG or WebP"},
      {"an SVG", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>", "not a PNG"},
      {"nothing", "", "not a PNG, JPEG or WebP"},
      {"a JPEG without a frame", std::string("\xff\xd8\xff\xd9", 4), "not a PNG, JPEG or WebP"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(decoder.Decode(c.bytes, error)) << c.name;
    EXPECT_NE(error.find(c.errorHas), std::string::npos) << c.name << ": " << error;
  }
  EXPECT_EQ(ReadPictureHeader(webpLossless).width, 16384);
}

}  // namespace

struct FitCase {
  const char* name;
  glm::ivec2 size, fit, kept;
};

// Kept at most at the size a page draws it, averaged down by a whole factor; colours survive.
TEST(PictureDecoderTest, PicturesAreKeptAtMostAtTheSizeDrawn) {
  const FitCase cases[] = {
      {"LargestFullScreen", {4096, 4096}, {1080, 1920}, {1024, 1024}},
      {"LargestIcon", {4096, 4096}, {512, 512}, {512, 512}},
      {"OnePixelOver", {1081, 10}, {1080, 1920}, {541, 5}},
      {"AlreadyFits", {8, 8}, {1080, 1920}, {8, 8}},
      {"NoFitGiven", {300, 200}, {0, 0}, {300, 200}},
  };
  SdlPictureDecoder decoder;
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    const std::string png = Encode(tc.size.x, tc.size.y, false);
    ASSERT_FALSE(png.empty());
    std::string error;
    // Decoded on a worker: polled as the feed reader does, once a frame.
    auto job = decoder.DecodeLater(png, tc.fit);
    while (!job->done()) SDL_Delay(1);
    const auto picture = job->Take(error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->size(), tc.kept);
    const uint8_t* left = &picture->rgba[0];
    const uint8_t* right = &picture->rgba[(static_cast<size_t>(picture->width) - 1) * 4];
    EXPECT_EQ(left[0], 255);
    EXPECT_EQ(right[2], 255);
  }
  // A refused picture comes back as an error from the worker too.
  std::string error;
  auto job = decoder.DecodeLater(PngHeader(5000, 5), {1080, 1920});
  while (!job->done()) SDL_Delay(1);
  EXPECT_FALSE(job->Take(error));
  EXPECT_NE(error.find("larger than"), std::string::npos);
}
