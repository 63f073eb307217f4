/*
 * Fetches the promotion feed, reads its entries into AdManager's lists and downloads their
 * pictures. ReadFeed takes the portrait or the landscape section by IsPortrait and then the icon
 * section, so two download chains can overlap, each with its own next index. Within a chain,
 * ReadSection starts entry 0, and each DownloadStep stores its picture and starts the next one,
 * until Complete opens the page or marks the icons as loaded. ads_ is tested again after each
 * wait, because the manager may be gone by then.
 */
#include "game/startup/XMLReader.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/Net.h"
#include "engine/render/PictureDecoder.h"
#include "game/startup/MenuAdPage.h"
#include "game/startup/PromotionPick.h"
#include "game/ui/GameConfig.h"

namespace game {

void XMLReader::Reflect(engine::TypeBuilder<XMLReader>&) {}

void XMLReader::Start() { StartCoroutine(LoadAllCommonXML()); }

engine::Routine XMLReader::LoadAllCommonXML() {
  ads_ = AdManager::Instance(engine());
  if (!ads_) co_return;
  if (!ads_->isWifi_OR_Data_Availble()) {
    engine::Log::info("No Internet Connection to get XML data");
    co_return;
  }
  // A copy, so the warning names the address that was requested even if AllCommonUrl changes
  // during the wait.
  const std::string address = ads_->AllCommonUrl;
  const engine::HttpRequestPtr request = engine().net().http().Get(address, kFeedMaxBytes);
  co_await request->UntilDone();
  if (!request->ok()) {
    engine::Log::error("---------- error DoSomething");
    engine::Log::warning("promotion feed not loaded from " + address + ": " + request->error());
    co_return;
  }
  engine::Log::info("implement code");
  ReadFeed(request->body());
}

void XMLReader::ReadFeed(std::string_view text) {
  if (!ads_) ads_ = AdManager::Instance(engine());
  // load_buffer makes its own copy of the text, so the caller's buffer may go afterwards. The
  // nodes belong to document_ and are valid only while it holds this feed.
  const pugi::xml_parse_result parsed = document_.load_buffer(text.data(), text.size());
  // A parse error does not end the reading: pugixml keeps the nodes read before it, and the test
  // for GameData decides whether to go on.
  if (!parsed)
    engine::Log::error(std::string("----------------Error loading :\n") + parsed.description());
  MainNode = document_.child("GameData");
  if (!MainNode || !ads_) return;
  if (ads_->IsPortrait)
    ReadAllCommonXmlDataPortrail();
  else
    ReadAllCommonXmlDataLandscape();
  ReadAllCommonXmlDataCion();
}

void XMLReader::ReadAllCommonXmlDataPortrail() {
  ReadSection(Section::Portrait, "moregames", "mgImgLink", "mgLinkto");
}
void XMLReader::ReadAllCommonXmlDataLandscape() {
  ReadSection(Section::Landscape, "landscapepromo", "landscImgLink", "landLinkto");
}
void XMLReader::ReadAllCommonXmlDataCion() {
  ReadSection(Section::Icon, "iconpromo", "iconimg", "iconLinkto");
}

// Bundles references to one section's three lists and its next index, so writes through the result
// change AdManager's lists and this reader's counters directly.
XMLReader::Lists XMLReader::ListsOf(AdManager& ads, Section section) {
  switch (section) {
    case Section::Landscape:
      return {ads.LandList, ads.LandLinkList, ads.LandToList, NextLandIndex};
    case Section::Icon:
      return {ads.Iconlist, ads.IconLinkList, ads.IconToList, NextIConIndex};
    case Section::Portrait:
      break;
  }
  return {ads.MgImgList, ads.MgImgLinkList, ads.MgLinkToList, NextMGIndex};
}

void XMLReader::ReadSection(Section section, const char* element, const char* picturePrefix,
                            const char* linkPrefix) {
  const char* header = "---------- ReadingXmlData ------------";
  if (section == Section::Landscape)
    engine::Log::error(header);
  else
    engine::Log::info(header);
  const pugi::xml_node node = MainNode.child(element);
  if (!node || !ads_) return;
  (section == Section::Icon ? IconGameNode : MoreGamesNode) = node;
  Lists lists = ListsOf(*ads_, section);
  lists.addresses.clear();
  // Missing numbers are skipped and later ones close up: with pictures 1, 2 and 4 in the feed,
  // three addresses land at positions 0, 1 and 2.
  for (int n = 1; n <= kMaxEntries; ++n)
    if (const pugi::xml_attribute a = node.attribute((picturePrefix + std::to_string(n)).c_str()))
      lists.addresses.emplace_back(a.value());
  // Links pair with pictures by position among the numbers 1 to the count of pictures.
  lists.links.clear();
  for (size_t n = 1; n <= lists.addresses.size(); ++n)
    if (const pugi::xml_attribute a = node.attribute((linkPrefix + std::to_string(n)).c_str()))
      lists.links.emplace_back(a.value());
  // Null slots keep the pictures parallel to the addresses and let FullScreenPicturesReady see
  // which ones are still to come.
  lists.pictures.assign(lists.addresses.size(), nullptr);
  // A section without pictures starts no chain and so never reaches Complete; for icons,
  // IconLoaded is then not set.
  if (!lists.addresses.empty()) StartStep(section, lists.addresses.front(), 0);
}

void XMLReader::StartStep(Section section, std::string url, int Index) {
  switch (section) {
    case Section::Portrait:
      StartCoroutine(Downloadportrait(std::move(url), Index));
      break;
    case Section::Landscape:
      StartCoroutine(Downloadlandscape(std::move(url), Index));
      break;
    case Section::Icon:
      StartCoroutine(DownloadiConImg(std::move(url), Index));
      break;
  }
}

engine::Routine XMLReader::Downloadportrait(std::string url, int Index) {
  return DownloadStep(Section::Portrait, std::move(url), Index);
}
engine::Routine XMLReader::Downloadlandscape(std::string url, int Index) {
  return DownloadStep(Section::Landscape, std::move(url), Index);
}
engine::Routine XMLReader::DownloadiConImg(std::string url, int Index) {
  return DownloadStep(Section::Icon, std::move(url), Index);
}

int XMLReader::IsFoundMGLink(int Index) { return IsFound(Section::Portrait, Index); }
int XMLReader::IsFoundlaLink(int Index) { return IsFound(Section::Landscape, Index); }
int XMLReader::IsFoundicLink(int Index) { return IsFound(Section::Icon, Index); }

// Another entry with the same address whose picture has arrived (a placeholder has not).
int XMLReader::IsFound(Section section, int Index) {
  if (!ads_) return -1;
  const Lists lists = ListsOf(*ads_, section);
  const size_t k = static_cast<size_t>(Index);
  if (k >= lists.addresses.size()) return -1;
  for (size_t i = 0; i < lists.addresses.size() && i < lists.pictures.size(); ++i)
    if (i != k && lists.addresses[i] == lists.addresses[k] && lists.pictures[i] &&
        lists.pictures[i]->picture())
      return static_cast<int>(i);
  return -1;
}

engine::Routine XMLReader::DownloadStep(Section section, std::string url, int Index) {
  if (!ads_) co_return;
  // With addresses A, B, A, step 2 finds entry 0 and shares its sprite without a second request.
  const int j = IsFound(section, Index);
  ListsOf(*ads_, section).next = Index + 1;
  std::shared_ptr<engine::Sprite> picture;
  if (j >= 0) {
    picture = ListsOf(*ads_, section).pictures[static_cast<size_t>(j)];
  } else {
    const engine::HttpRequestPtr request = engine().net().http().Get(url, kPictureMaxBytes);
    co_await request->UntilDone();
    std::string error = request->error();
    if (request->ok()) {
      if (auto pixels = engine().pictures().Decode(request->body(), error))
        picture = engine::Sprite::FromPicture("promotion " + url, std::move(pixels));
    }
    if (!picture) {
      // The entry keeps a visible stand-in and the chain goes on.
      engine::Log::warning("promotion picture not loaded from " + url + ": " + error);
      picture = PromotionPicture(engine(), nullptr);
    }
  }
  if (!ads_) co_return;
  // The lists may have changed length during the download, so they are fetched anew and Index is
  // checked before the picture is stored.
  Lists lists = ListsOf(*ads_, section);
  if (static_cast<size_t>(Index) < lists.pictures.size())
    lists.pictures[static_cast<size_t>(Index)] = std::move(picture);
  const int next = lists.next;
  // The next step needs both an address and a link: with 5 addresses and 3 links the chain ends
  // after index 2, and pictures 3 and 4 stay null.
  if (next >= 0 && static_cast<size_t>(next) < lists.links.size() &&
      static_cast<size_t>(next) < lists.addresses.size())
    StartStep(section, lists.addresses[static_cast<size_t>(next)], next);
  else
    Complete(section);
}

void XMLReader::Complete(Section section) {
  if (!ads_) return;
  // During the splash there may be no page yet; the full-screen sections then open nothing here,
  // and MenuPromotionStarter can open the page later from the filled lists.
  MenuAdPage* page = MenuAdPage::Instance(engine());
  switch (section) {
    case Section::Portrait:
      if (page) {
        StartCoroutine(page->LoadImg());
        page->portraitloaded = true;
      }
      StartCoroutine(RemoveCurrentApplink());
      break;
    case Section::Landscape:
      if (page) {
        StartCoroutine(page->LoadImg());
        page->LandscapeLoaded = true;
      }
      break;
    case Section::Icon:
      ads_->IconLoaded = true;
      break;
  }
}

// Drops the portrait entries whose link contains this game's own store identifier, so that later
// draws do not promote the game to its own players.
engine::Routine XMLReader::RemoveCurrentApplink() {
  const std::string own = GameConfig::Read(engine().config().contentDir).storePackageId;
  co_await engine::WaitForSeconds{5.0f};
  if (!ads_) co_return;
  AdManager& ads = *ads_;
  size_t i = 0;
  // The index moves on only when nothing was erased, because erasing shifts the next entry into
  // slot i: with own links at 1 and 2, both are removed while i is 1.
  while (i < ads.MgLinkToList.size()) {
    engine::Log::info("+++++++++++++++++++++++");
    engine::Log::info("checking");
    // An empty identifier would be found in every link: it names no entry.
    if (!own.empty() && ads.MgLinkToList[i].find(own) != std::string::npos) {
      const auto at = static_cast<std::ptrdiff_t>(i);
      // The same position goes from all three lists to keep them parallel; the size tests cover a
      // list shorter than the links.
      if (i < ads.MgImgLinkList.size()) ads.MgImgLinkList.erase(ads.MgImgLinkList.begin() + at);
      if (i < ads.MgImgList.size()) ads.MgImgList.erase(ads.MgImgList.begin() + at);
      ads.MgLinkToList.erase(ads.MgLinkToList.begin() + at);
    } else {
      ++i;
    }
  }
}

}  // namespace game
