#include "game/startup/MenuPromotionStarter.h"

#include "engine/core/Engine.h"
#include "game/startup/AdManager.h"

namespace game {

void MenuPromotionStarter::Reflect(engine::TypeBuilder<MenuPromotionStarter>&) {}

void MenuPromotionStarter::Start() { StartCoroutine(WaitForPictures()); }

engine::Routine MenuPromotionStarter::WaitForPictures() {
  while (true) {
    const AdManager* ads = AdManager::Instance(engine());
    if (!ads || ads->promotionOpened()) co_return;
    if (ads->FullScreenPicturesReady()) break;
    co_await engine::NextFrame{};
  }
  // The feed's own completion, when it falls in this frame, opens the page first.
  co_await engine::NextFrame{};
  if (AdManager* ads = AdManager::Instance(engine()); ads && !ads->promotionOpened())
    ads->OpenPromotionLater();
}

}  // namespace game
