// The promotion feed: any bytes as the downloaded feed must fill at most ten entries a section
// and start at most one picture download a section; any bytes as a downloaded picture must be
// refused by their header or decode to exactly the size it gave, never a crash or a huge
// allocation. Each input is tried as both.
//
// No frame runs, so the picture downloads the feed starts never leave the machine: the HTTP
// client only moves transfers on when the engine pumps it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/Net.h"
#include "engine/platform/sdl/SdlPictureDecoder.h"
#include "game/GameTypes.h"
#include "game/startup/AdManager.h"
#include "game/startup/PromotionFeedReader.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void FuzzFeed(std::string_view bytes) {
  using namespace engine;
  Engine engine;
  game::RegisterGameTypes(engine.types());
  // Both page shapes: the portrait and the landscape section are read by different code.
  const bool portrait = bytes.size() % 2 == 0;
  const Json boot =
      Json::parse(std::string(R"({"name":"Boot","components":[{"type":"AdManager",)") +
                  R"("NextSceneToload":"","IsPortrait":)" + (portrait ? "true" : "false") +
                  R"(},{"type":"XMLReader"}]})");
  GameObject& o = engine.InstantiateJson(boot, "fuzz.json", nullptr);
  auto* reader = o.GetComponent<game::PromotionFeedReader>();
  Check(reader != nullptr);
  reader->ReadFeed(bytes);
  const game::AdManager* ads = game::AdManager::Instance(engine);
  Check(ads != nullptr);
  auto bounded = [](const game::PromotionList& list) {
    return list.entries.size() <= game::PromotionFeedReader::kMaxEntries;
  };
  Check(bounded(ads->portraitPromotions));
  Check(bounded(ads->landscapePromotions));
  Check(bounded(ads->iconPromotions));
  // One chain of downloads per section read: the page's and the icons'.
  Check(engine.net().http().running() <= 2);
}

void FuzzPicture(std::string_view bytes) {
  using namespace engine;
  const PictureHeader header = ReadPictureHeader(bytes);
  if (header.format == PictureFormat::Unknown)
    Check(header.width == 0 && header.height == 0);
  else
    Check(header.width > 0 && header.height > 0);
  static SdlPictureDecoder decoder;
  std::string error;
  const auto picture = decoder.Decode(bytes, error);
  if (!picture) {
    Check(!error.empty());
    return;
  }
  Check(picture->width == header.width && picture->height == header.height);
  Check(picture->width <= PictureDecoder::kMaxSide && picture->height <= PictureDecoder::kMaxSide);
  Check(picture->rgba.size() == static_cast<size_t>(picture->width) * picture->height * 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  FuzzFeed(bytes);
  FuzzPicture(bytes);
  return 0;
}
