#include "engine/platform/sdl/SdlPictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstring>
#include <future>
#include <mutex>
#include <system_error>

#include "engine/platform/sdl/SdlHandles.h"

namespace engine {

SdlPictureDecoder::SdlPictureDecoder() {
  // PNG is built in; JPEG and WebP come with their codecs when the library has them.
  codecs_ = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP) | IMG_INIT_PNG;
}

namespace {

#if !defined(__EMSCRIPTEN__)
class ThreadJob : public PictureJob {
 public:
  ThreadJob(PictureDecoder& decoder, std::mutex& oneAtATime,
            std::shared_ptr<const std::string> bytes, glm::ivec2 fit)
      : result_(std::async(std::launch::async, [&decoder, &oneAtATime, bytes, fit] {
          // One picture at a time: each holds a few full-size copies while it decodes.
          std::lock_guard<std::mutex> lock(oneAtATime);
          Result r;
          r.picture = decoder.DecodeToFit(*bytes, fit, r.error);
          return r;
        })) {}
  bool done() override {
    return result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }
  std::shared_ptr<Picture> Take(std::string& error) override {
    Result r = result_.get();
    error = std::move(r.error);
    return std::move(r.picture);
  }

 private:
  struct Result {
    std::shared_ptr<Picture> picture;
    std::string error;
  };
  std::future<Result> result_;  // waited for when the job goes, so the decoder outlives it
};
#endif

}  // namespace

std::unique_ptr<PictureJob> SdlPictureDecoder::DecodeLater(std::string bytes, glm::ivec2 fit) {
#if !defined(__EMSCRIPTEN__)
  auto shared = std::make_shared<const std::string>(std::move(bytes));
  try {
    return std::make_unique<ThreadJob>(*this, decoding_, shared, fit);
  } catch (const std::system_error&) {
    // No thread to be had: decode now.
  }
  return PictureDecoder::DecodeLater(*shared, fit);
#else
  return PictureDecoder::DecodeLater(std::move(bytes), fit);
#endif
}

bool SdlPictureDecoder::Supports(PictureFormat format) const {
  switch (format) {
    case PictureFormat::Png:
      return true;
    case PictureFormat::Jpeg:
      return (codecs_ & IMG_INIT_JPG) != 0;
    case PictureFormat::Webp:
      return (codecs_ & IMG_INIT_WEBP) != 0;
    case PictureFormat::Unknown:
      break;
  }
  return false;
}

std::shared_ptr<Picture> SdlPictureDecoder::DecodePixels(std::string_view bytes,
                                                         const PictureHeader& header,
                                                         std::string& error) {
  // The format's own loader: IMG_LoadTyped_RW still guesses from the bytes and would draw a
  // "WebP" holding "<svg" as an SVG, at whatever size the SVG asks for.
  SDL_Surface* (*load)(SDL_RWops*) = header.format == PictureFormat::Png    ? IMG_LoadPNG_RW
                                     : header.format == PictureFormat::Jpeg ? IMG_LoadJPG_RW
                                                                            : IMG_LoadWEBP_RW;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    error = SDL_GetError();
    return nullptr;
  }
  SurfacePtr loaded(load(rw));
  SDL_RWclose(rw);
  if (!loaded) {
    error = std::string("cannot decode the picture: ") + IMG_GetError();
    return nullptr;
  }
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  loaded.reset();  // a 4096 x 4096 picture holds 64 MB a copy: no more than two at once
  if (!rgba) {
    error = std::string("cannot convert the picture: ") + SDL_GetError();
    return nullptr;
  }
  const int w = rgba->w, h = rgba->h;
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
  SDL_LockSurface(rgba.get());
  for (int y = 0; y < h; ++y)
    std::memcpy(pixels.data() + static_cast<size_t>(y) * w * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(w) * 4);
  SDL_UnlockSurface(rgba.get());
  return Picture::Make(w, h, std::move(pixels));
}

}  // namespace engine
