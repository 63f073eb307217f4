#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/time/Routine.h"
#include "game/startup/ChannelName.h"

namespace game {

// The start-up manager: the one AdManager of the run, kept alive across scene loads. It picks
// the promotion feed of the build's channel, hands the start-up scene over to the next scene
// (after `timetoload`, at once when offline) and holds the promotion lists the feed fills.
class AdManager : public engine::Component {
 public:
  bool forreward = false;
  std::string NextSceneToload;
  float timetoload = 2.5f;
  std::string AllCommonUrl;
  bool IsPortrait = true;
  bool IsMenuLoaded = false;
  bool Hint = false;
  int32_t count = 0;
  // Promotion entries, three parallel lists per kind: picture, picture address, target link.
  std::vector<std::shared_ptr<engine::Sprite>> MgImgList;
  std::vector<std::string> MgImgLinkList;
  std::vector<std::string> MgLinkToList;
  std::vector<std::shared_ptr<engine::Sprite>> Iconlist;
  std::vector<std::string> IconLinkList;
  std::vector<std::string> IconToList;
  std::vector<std::shared_ptr<engine::Sprite>> LandList;
  std::vector<std::string> LandLinkList;
  std::vector<std::string> LandToList;
  bool IconLoaded = false;
  ChannelName channelName = ChannelName::Harrowmoor;
  bool forcontine = false;
  int32_t adscount = 0;

  static void Reflect(engine::TypeBuilder<AdManager>& t);
  // The one live AdManager of the run, if any.
  static AdManager* Instance(const engine::Engine& engine);

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  // Waits `delay` seconds of game time, then starts loading the next scene.
  engine::Routine LoadNextScene(float delay);
  // After `waitTime` seconds marks the menu as loaded, once; it loads no scene.
  void OpenMenuScene(float waitTime, bool IsFromXml);
  bool isWifi_OR_Data_Availble();
  // Open the promotion page now (after 3 s) or soon (after 0.2 s), if a page is registered.
  void showBiGPromot();
  void showadPromo();

  // Whether a promotion page has been opened (or is about to open) in this run.
  bool promotionOpened() const { return IsMenuAdOpened; }
  void MarkPromotionOpened() { IsMenuAdOpened = true; }
  // True once every full-screen entry (landscape ones in landscape mode) has its picture.
  bool FullScreenPicturesReady() const;

  // The scene the start-up hands over to: NextSceneToload when there is such a scene, else the
  // scene after this one in the build order.
  std::string HandOverTarget() const;

 private:
  engine::Routine OpenMenuSceneAfter(float waitTime, bool IsFromXml);
  void OpenMenuSceneNow();  // by name from scene data: OpenMenuScene(0, false)
  bool IsMenuAdOpened = false;
  bool duplicate_ = false;  // a later start-up's manager, removing itself
};

}  // namespace game
