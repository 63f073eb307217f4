#include "game/startup/MenuAdPage.h"

#include "engine/core/Engine.h"
#include "engine/net/Net.h"
#include "engine/tween/Tween.h"
#include "game/startup/AdManager.h"
#include "game/startup/PromotionPick.h"

namespace game {

void MenuAdPage::Reflect(engine::TypeBuilder<MenuAdPage>& t) {
  t.Field("MenuAdImg", &MenuAdPage::image)
      .Field("CloseBtn", &MenuAdPage::closeButton)
      .Field("portraitloaded", &MenuAdPage::portraitLoaded)
      .Field("iconLoaded", &MenuAdPage::iconLoaded)
      .Field("LandscapeLoaded", &MenuAdPage::landscapeLoaded)
      .Method("Openad", &MenuAdPage::OpenLink)
      .Method("Close", &MenuAdPage::Close);
}

MenuAdPage* MenuAdPage::Instance(const engine::Engine& engine) {
  return engine.Instance<MenuAdPage>();
}

void MenuAdPage::Awake() {
  engine().SetInstance(this);
  if (closeButton) closeButton->transform().SetLocalScale(glm::vec3(0.0f));
  gameObject().SetActive(false);
}

engine::Routine MenuAdPage::OpenLater() { return Open(3.0f); }
engine::Routine MenuAdPage::OpenSoon() { return Open(0.2f); }

engine::Routine MenuAdPage::Open(float wait) {
  // Runs on the caller's object: the page may go with its scene while this waits.
  engine::Handle<MenuAdPage> page(this);
  AdManager* ads = AdManager::Instance(engine());
  if (!ads) co_return;
  // In landscape the page shows the landscape entries, which only a landscape feed fills.
  const PromotionList& list = ads->portrait ? ads->portraitPromotions : ads->landscapePromotions;
  const int k = PickPromotion(engine(), list.LinkedCount());
  if (k < 0) co_return;  // nothing to show: the page stays hidden
  ads->MarkPromotionOpened();
  const Promotion& shown = list.entries[static_cast<size_t>(k)];
  if (image) image->sprite = PromotionPicture(engine(), shown.picture);
  link_ = *shown.link;
  co_await engine::WaitForSeconds{wait};
  if (!page) co_return;
  page->gameObject().SetActive(true);
  if (engine::GameObject* close = page->closeButton.get()) {
    const glm::vec3 s = close->transform().localScale();
    engine::Tween::Scale(*close, glm::vec3(1.0f, 1.0f, s.z), 0.5f, 2.0f, engine::Ease::InSine);
  }
}

void MenuAdPage::OpenLink() {
  if (!link_.empty()) engine().net().urlOpener().Open(link_);
}

void MenuAdPage::Close() { gameObject().SetActive(false); }

}  // namespace game
