#include "game/startup/ShowInGameIcon.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/Net.h"
#include "game/startup/AdManager.h"
#include "game/startup/PromotionPick.h"

namespace game {

void ShowInGameIcon::Reflect(engine::TypeBuilder<ShowInGameIcon>& t) {
  t.Method("OnButtonClick", &ShowInGameIcon::OnButtonClick);
}

void ShowInGameIcon::Awake() { image_ = GetComponent<engine::Image>(); }

void ShowInGameIcon::OnEnable() {
  AdManager* ads = AdManager::Instance(engine());
  const int k =
      ads && ads->iconsLoaded ? PickPromotion(engine(), ads->iconPromotions.LinkedCount()) : -1;
  if (k < 0) {
    gameObject().SetActive(false);
    return;
  }
  const Promotion& shown = ads->iconPromotions.entries[static_cast<size_t>(k)];
  sprite_ = PromotionPicture(engine(), shown.picture);
  link_ = *shown.link;
  if (image_) image_->sprite = sprite_;
  engine::Log::debug(link_);
}

void ShowInGameIcon::OnButtonClick() {
  if (!link_.empty()) engine().net().urlOpener().Open(link_);
}

}  // namespace game
