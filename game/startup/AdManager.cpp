/*
 * Runs the start-up sequence on one surviving manager. Awake settles which instance stays,
 * OnEnable chooses the feed address, and Start launches the timed hand-over to the next scene. The
 * promotion lists and the menu flag live on the same object, so they outlast the scene change. A
 * duplicate sets its flag in Awake, and the later steps check it before doing anything.
 */
#include "game/startup/AdManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/Net.h"
#include "game/core/Vocabulary.h"
#include "game/startup/MenuAdPage.h"
#include "game/ui/GameConfig.h"

namespace game {

namespace {

// A section's three lists under their scene names, as the dumps have always shown them.
void PromotionFields(engine::TypeBuilder<AdManager>& t, PromotionList AdManager::*list,
                     const char* addresses, const char* links) {
  using Strings = std::vector<std::string>;
  // The lambdas capture the member pointer by value, so they stay valid after this call returns
  // and work on whichever manager they are handed.
  t.Property<Strings>(
       addresses, [list](const AdManager& a) { return (a.*list).PictureAddresses(); },
       [list](AdManager& a, Strings v) { (a.*list).SetPictureAddresses(v); })
      .Property<Strings>(
          links, [list](const AdManager& a) { return (a.*list).Links(); },
          [list](AdManager& a, Strings v) { (a.*list).SetLinks(v); });
}

void PromotionPictures(engine::TypeBuilder<AdManager>& t, PromotionList AdManager::*list,
                       const char* pictures) {
  using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;
  t.Property<Sprites>(
      pictures, [list](const AdManager& a) { return (a.*list).Pictures(); },
      [list](AdManager& a, Sprites v) { (a.*list).SetPictures(v); });
}

}  // namespace

void AdManager::Reflect(engine::TypeBuilder<AdManager>& t) {
  t.Field("NextSceneToload", &AdManager::nextScene)
      .Field("timetoload", &AdManager::handOverDelay)
      .Field("AllCommonUrl", &AdManager::feedUrl)
      .Field("IsPortrait", &AdManager::portrait)
      .Field("IsMenuLoaded", &AdManager::menuLoaded)
      .Field("Hint", &AdManager::Hint)
      .Field("count", &AdManager::count, engine::kCount);
  // These strings are the keys the fields are registered under, and their spelling is irregular
  // ("Iconlist" beside "IconLinkList"), so keep them exactly as they are.
  PromotionFields(t, &AdManager::portraitPromotions, "MgImgLinkList", "MgLinkToList");
  PromotionFields(t, &AdManager::iconPromotions, "IconLinkList", "IconToList");
  PromotionFields(t, &AdManager::landscapePromotions, "LandLinkList", "LandToList");
  PromotionPictures(t, &AdManager::portraitPromotions, "MgImgList");
  PromotionPictures(t, &AdManager::iconPromotions, "Iconlist");
  PromotionPictures(t, &AdManager::landscapePromotions, "LandList");
  t.Field("IconLoaded", &AdManager::iconsLoaded)
      .Field("channelName", &AdManager::channelName)
      .Method(Calls::MarkMenuLoaded, &AdManager::MarkMenuLoadedNow)
      .Method("showBiGPromot", &AdManager::OpenPromotionLater)
      .Method("showadPromo", &AdManager::OpenPromotionSoon);
}

AdManager* AdManager::Instance(const engine::Engine& engine) {
  return engine.Instance<AdManager>();
}

void AdManager::Awake() {
  // The flag is set before Destroy so that OnEnable and Start do nothing if they still run on this
  // object. Only the manager that gets past this block registers itself as the instance.
  if (AdManager* first = Instance(engine()); first && first != this) {
    // The game came back to a start-up scene: the first manager stays in charge.
    duplicate_ = true;
    engine().Destroy(gameObject());
    return;
  }
  engine().DontDestroyOnLoad(gameObject());
  engine().SetInstance(this);
}

// The feed address has three sources, each overriding the one before: the reflected field, the
// channel's entry in the game settings, then the launch setting. A channel without an entry
// empties the field, while an empty channel name leaves it untouched.
void AdManager::OnEnable() {
  if (duplicate_) return;
  const std::string channel = ChannelNameText(channelName);
  if (!channel.empty()) {
    const GameConfig config = GameConfig::Read(engine().config().contentDir);
    feedUrl = config.FeedFor(channel);
    if (feedUrl.empty())
      engine::Log::warning("the game settings name no promotion feed for channel " + channel);
  }
  // A feed to try locally, given at launch, wins over the channel's.
  const auto& launch = engine().config().launchSettings;
  if (auto it = launch.find("feedUrl"); it != launch.end() && !it->second.empty()) {
    feedUrl = it->second;
    engine::Log::info("promotion feed from " + feedUrl);
  }
}

void AdManager::Start() {
  if (duplicate_) return;
  gameObject().SetName(Names::AdManager);
  StartCoroutine(LoadNextScene(IsOnline() ? HoldLeft() : 0.0f));
}

float AdManager::HoldLeft() const {
  // In the browser the player has already watched the page load: that time counts as held, so
  // a slow download is not followed by the whole hold again.
  const auto& launch = engine().config().launchSettings;
  const auto it = launch.find(LaunchSettings::WaitedBeforeStart);
  if (it == launch.end()) return handOverDelay;
  const double waited = std::strtod(it->second.c_str(), nullptr);
  // Written as a negated comparison so that NaN is caught too, since every comparison with NaN is
  // false.
  if (!(waited > 0)) return handOverDelay;  // also a value that is no number
  // With the default hold of 2.5 s, a wait of 1 s leaves 1.5 s, and a wait of 4 s leaves 0 rather
  // than a negative delay.
  const float left = std::max(0.0f, handOverDelay - static_cast<float>(waited));
  char line[96];
  std::snprintf(line, sizeof line,
                "start-up: the page took %.2f s to start; the start-up screen holds %.2f s more",
                waited, static_cast<double>(left));
  engine::Log::info(line);
  return left;
}

bool AdManager::IsOnline() { return engine().net().reachability().IsReachable(); }

std::string AdManager::HandOverTarget() const {
  if (engine().SceneExists(nextScene)) return nextScene;
  // A build without that scene (yet) still starts: the scene after the start-up scene.
  const int here = engine().activeSceneBuildIndex();
  const auto& build = engine().buildList();
  // A negative index means the search covers the whole list from 0; otherwise it begins one past
  // the active scene. The name test keeps the start-up from loading itself again, which the
  // starting index alone does not rule out when the index is negative.
  for (size_t i = here < 0 ? 0 : static_cast<size_t>(here) + 1; i < build.size(); ++i)
    if (build[i] != engine().activeSceneName() && engine().SceneExists(build[i])) return build[i];
  return {};
}

engine::Routine AdManager::LoadNextScene(float delay) {
  co_await engine::WaitForSeconds{delay};
  // The target is worked out after the wait, so it reflects `nextScene` and the active scene at
  // the moment of the hand-over.
  const std::string target = HandOverTarget();
  if (target.empty()) {
    engine::Log::error("start-up: no scene \"" + nextScene + "\" and none after it to load");
    co_return;
  }
  if (target != nextScene)
    engine::Log::warning("start-up: no scene \"" + nextScene + "\", loading \"" + target +
                         "\" instead");
  engine().LoadSceneAsync(target);
}

void AdManager::MarkMenuLoaded(float waitTime, bool fromFeed) {
  StartCoroutine(MarkMenuLoadedAfter(waitTime, fromFeed));
}

void AdManager::MarkMenuLoadedNow() { MarkMenuLoaded(0.0f, false); }

engine::Routine AdManager::MarkMenuLoadedAfter(float waitTime, bool fromFeed) {
  co_await engine::WaitForSeconds{waitTime};
  // Several of these waits can run at once. The first to finish sets the flag and the rest stop
  // here, which is why the test follows the wait.
  if (menuLoaded) co_return;
  engine::Log::debug(std::string("-------- CallToOpenMenuScene IsFromXml=") +
                     (fromFeed ? "True" : "False"));
  // Drops a by-name call that is still pending, as it would have nothing left to do.
  CancelInvoke(Calls::MarkMenuLoaded);
  menuLoaded = true;
}

bool AdManager::FullScreenPicturesReady() const {
  const PromotionList& list = portrait ? portraitPromotions : landscapePromotions;
  const size_t n = list.LinkedCount();
  // Without this test an empty list would pass the loop below and count as ready.
  if (n == 0) return false;
  for (size_t k = 0; k < n; ++k)
    if (!list.entries[k].picture) return false;
  return true;
}

void AdManager::OpenPromotionLater() {
  // The page supplies the routine, but this manager starts it; with no page registered the call
  // does nothing.
  if (MenuAdPage* page = MenuAdPage::Instance(engine())) StartCoroutine(page->OpenLater());
}

void AdManager::OpenPromotionSoon() {
  if (MenuAdPage* page = MenuAdPage::Instance(engine())) StartCoroutine(page->OpenSoon());
}

}  // namespace game
