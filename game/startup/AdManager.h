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
#include "game/startup/PromotionList.h"

namespace game {

// The start-up manager: the one AdManager of the run, kept alive across scene loads. It picks
// the promotion feed of the build's channel, hands the start-up scene over to the next scene
// (after `handOverDelay`, at once when offline) and holds the promotion lists the feed fills.
class AdManager : public engine::Component {
 public:
  std::string nextScene;
  float handOverDelay = 2.5f;  // seconds online; offline the hand-over is at once
  std::string feedUrl;
  bool portrait = true;
  bool menuLoaded = false;
  bool Hint = false;
  int32_t count = 0;
  PromotionList portraitPromotions;
  PromotionList iconPromotions;
  PromotionList landscapePromotions;
  bool iconsLoaded = false;
  ChannelName channelName = ChannelName::Harrowmoor;

  static void Reflect(engine::TypeBuilder<AdManager>& t);
  // The one live AdManager of the run, if any.
  static AdManager* Instance(const engine::Engine& engine);

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  // Waits `delay` seconds of game time, then starts loading the next scene.
  engine::Routine LoadNextScene(float delay);
  // After `waitTime` seconds marks the menu as loaded, once; it loads no scene.
  void MarkMenuLoaded(float waitTime, bool fromFeed);
  bool IsOnline();
  // Open the promotion page later (after 3 s) or soon (after 0.2 s), if a page is registered.
  void OpenPromotionLater();
  void OpenPromotionSoon();

  // Whether a promotion page has been opened (or is about to open) in this run.
  bool promotionOpened() const { return promotionOpened_; }
  void MarkPromotionOpened() { promotionOpened_ = true; }
  // True once every full-screen entry (landscape ones in landscape mode) has its picture.
  bool FullScreenPicturesReady() const;

  // The scene the start-up hands over to: nextScene when there is such a scene, else the
  // scene after this one in the build order.
  std::string HandOverTarget() const;
  // The start-up screen's hold online: handOverDelay, less what the player already waited for
  // the game to start (the browser's download).
  float HoldLeft() const;

 private:
  engine::Routine MarkMenuLoadedAfter(float waitTime, bool fromFeed);
  void MarkMenuLoadedNow();  // by name from scene data: MarkMenuLoaded(0, false)
  bool promotionOpened_ = false;
  bool duplicate_ = false;  // a later start-up's manager, removing itself
};

}  // namespace game
