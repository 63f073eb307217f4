#include "game/startup/PromotionFeedReader.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/Net.h"
#include "engine/render/PictureDecoder.h"
#include "game/startup/MenuAdPage.h"
#include "game/startup/PromotionPick.h"
#include "game/ui/GameConfig.h"

namespace game {

void PromotionFeedReader::Reflect(engine::TypeBuilder<PromotionFeedReader>&) {}

void PromotionFeedReader::Start() { StartCoroutine(LoadFeed()); }

engine::Routine PromotionFeedReader::LoadFeed() {
  ads_ = AdManager::Instance(engine());
  if (!ads_) co_return;
  if (!ads_->IsOnline()) {
    engine::Log::info("No Internet Connection to get XML data");
    co_return;
  }
  const std::string address = ads_->feedUrl;
  const engine::HttpRequestPtr request = engine().net().http().Get(address, kFeedMaxBytes);
  co_await request->UntilDone();
  if (!request->ok()) {
    engine::Log::debug("---------- error DoSomething");
    // Offline, or the feed host unknown: an expected start, said once.
    engine::Log::info("promotion feed not loaded from " + address + ": " + request->error());
    co_return;
  }
  engine::Log::debug("implement code");
  ReadFeed(request->body());
}

void PromotionFeedReader::ReadFeed(std::string_view text) {
  if (!ads_) ads_ = AdManager::Instance(engine());
  const pugi::xml_parse_result parsed = document_.load_buffer(text.data(), text.size());
  if (!parsed)
    engine::Log::error(std::string("----------------Error loading :\n") + parsed.description());
  root_ = document_.child("GameData");
  if (!root_ || !ads_) return;
  if (ads_->portrait)
    ReadSection(Section::Portrait, "moregames", "mgImgLink", "mgLinkto");
  else
    ReadSection(Section::Landscape, "landscapepromo", "landscImgLink", "landLinkto");
  ReadSection(Section::Icon, "iconpromo", "iconimg", "iconLinkto");
}

PromotionList& PromotionFeedReader::ListOf(AdManager& ads, Section section) {
  switch (section) {
    case Section::Landscape:
      return ads.landscapePromotions;
    case Section::Icon:
      return ads.iconPromotions;
    case Section::Portrait:
      break;
  }
  return ads.portraitPromotions;
}

int& PromotionFeedReader::NextOf(Section section) {
  switch (section) {
    case Section::Landscape:
      return nextLandscape_;
    case Section::Icon:
      return nextIcon_;
    case Section::Portrait:
      break;
  }
  return nextPortrait_;
}

void PromotionFeedReader::ReadSection(Section section, const char* element,
                                      const char* picturePrefix, const char* linkPrefix) {
  const char* header = "---------- ReadingXmlData ------------";
  if (section == Section::Landscape)
    engine::Log::debug(header);
  else
    engine::Log::debug(header);
  const pugi::xml_node node = root_.child(element);
  if (!node || !ads_) return;
  PromotionList& list = ListOf(*ads_, section);
  list.entries.clear();
  for (int n = 1; n <= kMaxEntries; ++n)
    if (const pugi::xml_attribute a = node.attribute((picturePrefix + std::to_string(n)).c_str()))
      list.entries.push_back(Promotion{a.value(), nullptr, std::nullopt});
  // Links pair with pictures by position among the numbers 1 to the count of pictures.
  size_t linked = 0;
  for (size_t n = 1; n <= list.entries.size(); ++n)
    if (const pugi::xml_attribute a = node.attribute((linkPrefix + std::to_string(n)).c_str()))
      list.entries[linked++].link = a.value();
  if (!list.entries.empty())
    StartCoroutine(Download(section, list.entries.front().pictureAddress, 0));
}

int PromotionFeedReader::SamePictureAs(Section section, int index) {
  if (!ads_) return -1;
  const PromotionList& list = ListOf(*ads_, section);
  const size_t k = static_cast<size_t>(index);
  if (k >= list.entries.size()) return -1;
  for (size_t i = 0; i < list.entries.size(); ++i) {
    const Promotion& other = list.entries[i];
    // A placeholder has no picture of its own: it is not the same picture.
    if (i != k && other.pictureAddress == list.entries[k].pictureAddress && other.picture &&
        other.picture->picture())
      return static_cast<int>(i);
  }
  return -1;
}

engine::Routine PromotionFeedReader::Download(Section section, std::string url, int index) {
  if (!ads_) co_return;
  const int same = SamePictureAs(section, index);
  NextOf(section) = index + 1;
  std::shared_ptr<engine::Sprite> picture;
  if (same >= 0) {
    picture = ListOf(*ads_, section).entries[static_cast<size_t>(same)].picture;
  } else {
    const engine::HttpRequestPtr request = engine().net().http().Get(url, kPictureMaxBytes);
    co_await request->UntilDone();
    std::string error = request->error();
    // Kept at the routine's own level: GCC 12 loses locals of an inner block across a co_await.
    std::unique_ptr<engine::PictureJob> job;
    if (request->ok() && pictureBytes_ >= pictureBudgetBytes) {
      error = "the pictures already shown spent the budget of " +
              std::to_string(pictureBudgetBytes) + " bytes";
    } else if (request->ok()) {
      // Decoded off the frame: a large picture takes longer to decode than a frame lasts.
      const glm::ivec2 fit = section == Section::Icon ? kIconFit
                             : section == Section::Landscape
                                 ? glm::ivec2(kFullScreenFit.y, kFullScreenFit.x)
                                 : kFullScreenFit;
      job = engine().pictures().DecodeLater(std::string(request->body()), fit);
    }
    if (job) {
      engine::PictureJob* pending = job.get();
      co_await engine::WaitUntil{[pending] { return pending->done(); }};
      if (auto pixels = job->Take(error)) {
        pictureBytes_ += pixels->rgba.size();
        picture = engine::Sprite::FromPicture("promotion " + url, std::move(pixels));
      }
    }
    if (!picture) {
      // The entry keeps a visible stand-in and the chain goes on.
      engine::Log::warning("promotion picture not loaded from " + url + ": " + error);
      picture = PromotionPicture(engine(), nullptr);
    }
  }
  if (!ads_) co_return;
  PromotionList& list = ListOf(*ads_, section);
  if (static_cast<size_t>(index) < list.entries.size())
    list.entries[static_cast<size_t>(index)].picture = std::move(picture);
  const int next = NextOf(section);
  if (next >= 0 && list.HasLink(static_cast<size_t>(next)))
    StartCoroutine(Download(section, list.entries[static_cast<size_t>(next)].pictureAddress, next));
  else
    Complete(section);
}

void PromotionFeedReader::Complete(Section section) {
  if (!ads_) return;
  MenuAdPage* page = MenuAdPage::Instance(engine());
  switch (section) {
    case Section::Portrait:
      if (page) {
        StartCoroutine(page->OpenLater());
        page->portraitLoaded = true;
      }
      StartCoroutine(RemoveOwnEntry());
      break;
    case Section::Landscape:
      if (page) {
        StartCoroutine(page->OpenLater());
        page->landscapeLoaded = true;
      }
      break;
    case Section::Icon:
      ads_->iconsLoaded = true;
      break;
  }
}

engine::Routine PromotionFeedReader::RemoveOwnEntry() {
  const std::string own = GameConfig::Read(engine().config().contentDir).storePackageId;
  co_await engine::WaitForSeconds{5.0f};
  if (!ads_) co_return;
  std::vector<Promotion>& entries = ads_->portraitPromotions.entries;
  size_t i = 0;
  while (ads_->portraitPromotions.HasLink(i)) {
    engine::Log::debug("+++++++++++++++++++++++");
    engine::Log::debug("checking");
    // An empty identifier would be found in every link: it names no entry.
    if (!own.empty() && entries[i].link->find(own) != std::string::npos)
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}

}  // namespace game
