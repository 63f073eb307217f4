#include "game/startup/AdManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/Net.h"
#include "game/core/Vocabulary.h"
#include "game/startup/MenuAdPage.h"
#include "game/ui/GameConfig.h"

namespace game {

void AdManager::Reflect(engine::TypeBuilder<AdManager>& t) {
  t.Field("forreward", &AdManager::forreward)
      .Field("NextSceneToload", &AdManager::NextSceneToload)
      .Field("timetoload", &AdManager::timetoload)
      .Field("AllCommonUrl", &AdManager::AllCommonUrl)
      .Field("IsPortrait", &AdManager::IsPortrait)
      .Field("IsMenuLoaded", &AdManager::IsMenuLoaded)
      .Field("Hint", &AdManager::Hint)
      .Field("count", &AdManager::count, engine::kCount)
      .Field("MgImgLinkList", &AdManager::MgImgLinkList)
      .Field("MgLinkToList", &AdManager::MgLinkToList)
      .Field("IconLinkList", &AdManager::IconLinkList)
      .Field("IconToList", &AdManager::IconToList)
      .Field("LandLinkList", &AdManager::LandLinkList)
      .Field("LandToList", &AdManager::LandToList)
      .Field("MgImgList", &AdManager::MgImgList)
      .Field("Iconlist", &AdManager::Iconlist)
      .Field("LandList", &AdManager::LandList)
      .Field("IconLoaded", &AdManager::IconLoaded)
      .Field("channelName", &AdManager::channelName)
      .Field("forcontine", &AdManager::forcontine)
      .Field("adscount", &AdManager::adscount)
      .Method("OpenMenuScene", &AdManager::OpenMenuSceneNow)
      .Method("showBiGPromot", &AdManager::showBiGPromot)
      .Method("showadPromo", &AdManager::showadPromo);
}

AdManager* AdManager::Instance(const engine::Engine& engine) {
  return engine.Instance<AdManager>();
}

void AdManager::Awake() {
  if (AdManager* first = Instance(engine()); first && first != this) {
    // The game came back to a start-up scene: the first manager stays in charge.
    duplicate_ = true;
    engine().Destroy(gameObject());
    return;
  }
  engine().DontDestroyOnLoad(gameObject());
  engine().SetInstance(this);
}

void AdManager::OnEnable() {
  if (duplicate_) return;
  const std::string channel = ChannelNameText(channelName);
  if (!channel.empty()) {
    const GameConfig config = GameConfig::Read(engine().config().contentDir);
    AllCommonUrl = config.FeedFor(channel);
    if (AllCommonUrl.empty())
      engine::Log::warning("the game settings name no promotion feed for channel " + channel);
  }
  // A feed to try locally, given at launch, wins over the channel's.
  const auto& launch = engine().config().launchSettings;
  if (auto it = launch.find("feedUrl"); it != launch.end() && !it->second.empty()) {
    AllCommonUrl = it->second;
    engine::Log::info("promotion feed from " + AllCommonUrl);
  }
}

void AdManager::Start() {
  if (duplicate_) return;
  gameObject().SetName(Names::AdManager);
  StartCoroutine(LoadNextScene(isWifi_OR_Data_Availble() ? timetoload : 0.0f));
}

bool AdManager::isWifi_OR_Data_Availble() { return engine().net().reachability().IsReachable(); }

std::string AdManager::HandOverTarget() const {
  if (engine().SceneExists(NextSceneToload)) return NextSceneToload;
  // A build without that scene (yet) still starts: the scene after the start-up scene.
  const int here = engine().activeSceneBuildIndex();
  const auto& build = engine().buildList();
  for (size_t i = here < 0 ? 0 : static_cast<size_t>(here) + 1; i < build.size(); ++i)
    if (build[i] != engine().activeSceneName() && engine().SceneExists(build[i])) return build[i];
  return {};
}

engine::Routine AdManager::LoadNextScene(float delay) {
  co_await engine::WaitForSeconds{delay};
  const std::string target = HandOverTarget();
  if (target.empty()) {
    engine::Log::error("start-up: no scene \"" + NextSceneToload + "\" and none after it to load");
    co_return;
  }
  if (target != NextSceneToload)
    engine::Log::warning("start-up: no scene \"" + NextSceneToload + "\", loading \"" + target +
                         "\" instead");
  engine().LoadSceneAsync(target);
}

void AdManager::OpenMenuScene(float waitTime, bool IsFromXml) {
  StartCoroutine(OpenMenuSceneAfter(waitTime, IsFromXml));
}

void AdManager::OpenMenuSceneNow() { OpenMenuScene(0.0f, false); }

engine::Routine AdManager::OpenMenuSceneAfter(float waitTime, bool IsFromXml) {
  co_await engine::WaitForSeconds{waitTime};
  if (IsMenuLoaded) co_return;
  engine::Log::info(std::string("-------- CallToOpenMenuScene IsFromXml=") +
                    (IsFromXml ? "True" : "False"));
  CancelInvoke("OpenMenuScene");
  IsMenuLoaded = true;
}

bool AdManager::FullScreenPicturesReady() const {
  const auto& pictures = IsPortrait ? MgImgList : LandList;
  const auto& links = IsPortrait ? MgLinkToList : LandToList;
  const size_t n = std::min(pictures.size(), links.size());
  if (n == 0) return false;
  for (size_t k = 0; k < n; ++k)
    if (!pictures[k]) return false;
  return true;
}

void AdManager::showBiGPromot() {
  if (MenuAdPage* page = MenuAdPage::Instance(engine())) StartCoroutine(page->LoadImg());
}

void AdManager::showadPromo() {
  if (MenuAdPage* page = MenuAdPage::Instance(engine())) StartCoroutine(page->ShowAdInGamea());
}

}  // namespace game
