// The start-up run with a hostile promotion feed served from the loopback: 30 pictures of
// 4096 x 4096 pixels (the largest the decoder takes). Prints the longest frame while the
// pictures arrive and the peak memory, with the pictures decoded off the frame and kept at the
// size the page draws, and (--inline) decoded in the frame at full size as before.
//
//   promotion_pictures_bench [--inline] [--seconds S]
#include <SDL.h>
#include <SDL_image.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "bench/BenchResult.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Net.h"
#include "engine/net/Reachability.h"
#include "engine/platform/sdl/SdlPictureDecoder.h"
#include "game/GameTypes.h"
#include "game/startup/AdManager.h"
#include "tests/support/LocalHttpServer.h"

namespace {

constexpr int kPictures = 30;
constexpr int kSide = 4096;

// A 4096 x 4096 PNG under the 4 MB download cap: bands of colour compress well, yet every one of
// its 16 million pixels is inflated and unfiltered when it is decoded.
std::string BigPng(int seed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
  for (int band = 0; band < 64; ++band) {
    SDL_Rect r{0, band * kSide / 64, kSide, kSide / 64};
    SDL_FillRect(s, &r,
                 SDL_MapRGBA(s->format, static_cast<uint8_t>(seed * 7 + band * 3),
                             static_cast<uint8_t>(band * 4), 160, 255));
  }
  std::string out(8 << 20, '\0');
  SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
  IMG_SavePNG_RW(s, rw, 0);
  out.resize(static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return out;
}

// The decoding of before: at full size, inside the frame that received the bytes.
class InlineDecoder : public engine::SdlPictureDecoder {
 public:
  std::unique_ptr<engine::PictureJob> DecodeLater(std::string bytes, glm::ivec2) override {
    return PictureDecoder::DecodeLater(std::move(bytes), {0, 0});
  }
};

}  // namespace

int main(int argc, char** argv) {
  bool inlineDecode = false;
  float seconds = 20;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--inline") == 0) inlineDecode = true;
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::stof(argv[++i]);
  }
  SDL_Init(0);
  engine::Log::SetEcho(false);
  testsupport::LocalHttpServer server;
  std::string portrait, icons;
  for (int i = 1; i <= kPictures; ++i) {
    const std::string path = "/p" + std::to_string(i) + ".png";
    server.Set(path, BigPng(i), "image/png");
    const std::string n = std::to_string(i);
    portrait += " mgImgLink" + n + "=\"" + server.Url(path) + "\" mgLinkto" + n +
                "=\"https://a.example/" + n + "\"";
    icons += " iconimg" + n + "=\"" + server.Url(path) + "\" iconLinkto" + n +
             "=\"https://b.example/" + n + "\"";
  }
  server.Set("/feed.xml",
             "<GameData><moregames" + portrait + "/><iconpromo" + icons + "/></GameData>",
             "text/xml");

  engine::EngineConfig cfg;
  cfg.launchSettings["feedUrl"] = server.Url("/feed.xml");
  engine::Engine e(cfg);
  game::RegisterGameTypes(e.types());
  e.net().SetReachability(std::make_unique<engine::FixedReachability>(true));
  e.net().SetHttpClient(std::make_unique<engine::HttpClient>(engine::HttpClient::Settings{30, 3}));
  if (inlineDecode)
    e.SetPictureDecoder(std::make_unique<InlineDecoder>());
  else
    e.SetPictureDecoder(std::make_unique<engine::SdlPictureDecoder>());
  e.LoadSceneNow("Startup");

  float longest = 0;
  int frames = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
  auto allIn = [&] {
    auto* ads = game::AdManager::Instance(e);
    if (!ads) return false;
    for (const auto* list : {&ads->portraitPromotions, &ads->iconPromotions})
      for (const auto& entry : list->entries)
        if (!entry.picture) return false;
    return !ads->portraitPromotions.entries.empty() && !ads->iconPromotions.entries.empty();
  };
  while (!allIn() && std::chrono::steady_clock::now() < until) {
    const auto t0 = std::chrono::steady_clock::now();
    e.Frame(1.0f / 60.0f);
    longest = std::max(longest,
                       std::chrono::duration<float>(std::chrono::steady_clock::now() - t0).count());
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  size_t decoded = 0, pictures = 0;
  if (auto* ads = game::AdManager::Instance(e))
    for (const auto* list : {&ads->portraitPromotions, &ads->iconPromotions})
      for (const auto& entry : list->entries)
        if (entry.picture && entry.picture->picture()) {
          decoded += entry.picture->picture()->rgba.size();
          ++pictures;
        }
  std::printf(
      "%s: %s after %d frames; longest frame %.1f ms; %zu pictures kept, %.1f MB of "
      "pixels; peak memory %.0f MB\n",
      inlineDecode ? "in the frame, full size" : "off the frame, fitted",
      allIn() ? "all pictures in" : "timed out", frames, longest * 1000, pictures,
      static_cast<double>(decoded) / (1024 * 1024), u.ru_maxrss / 1024.0);
  BenchResult(inlineDecode ? "promotion_pictures_inline" : "promotion_pictures")
      .Flag("all_in", allIn())
      .Count("frames", frames)
      .Add("frame_max_ms", longest * 1000)
      .Count("pictures", static_cast<long long>(pictures))
      .Add("pixels_mb", static_cast<double>(decoded) / (1024 * 1024))
      .Add("peak_memory_mb", u.ru_maxrss / 1024.0)
      .Print();
  return 0;
}
