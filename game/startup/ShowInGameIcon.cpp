/*
 * Shows one random promotion icon. OnEnable draws an entry from AdManager's icon lists and keeps
 * its picture and link together, or deactivates the object when there is nothing to draw;
 * OnButtonClick opens the kept link.
 */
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

void ShowInGameIcon::Awake() { thisimage = GetComponent<engine::Image>(); }

void ShowInGameIcon::OnEnable() {
  AdManager* ads = AdManager::Instance(engine());
  const int k = ads && ads->IconLoaded
                    ? PickPromotion(engine(), ads->Iconlist.size(), ads->IconToList.size())
                    : -1;
  // A missing AdManager also gives -1, so ads is not null past this block.
  if (k < 0) {
    gameObject().SetActive(false);
    return;
  }
  loadedsprite = PromotionPicture(engine(), ads->Iconlist[static_cast<size_t>(k)]);
  loadedlink = ads->IconToList[static_cast<size_t>(k)];
  if (thisimage) thisimage->sprite = loadedsprite;
  engine::Log::info(loadedlink);
}

void ShowInGameIcon::OnButtonClick() {
  if (!loadedlink.empty()) engine().net().urlOpener().Open(loadedlink);
}

}  // namespace game
