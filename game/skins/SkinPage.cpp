/*
 * Begin and Step share no state but the page's children and the counter the page passes in; a page
 * must register Calls::RevealNextItem for the repeat to reach Step.
 */
#include "game/skins/SkinPage.h"

#include "engine/core/GameObject.h"
#include "game/core/Vocabulary.h"

namespace game::SkinPage {

namespace {
constexpr float kRevealPeriod = 0.1f;
}

void Begin(engine::Component& page, Refresh refresh) {
  for (const auto& item : page.gameObject().children()) {
    if (auto* button = item->GetComponent<ButtonManager>()) (button->*refresh)();
    item->SetActive(false);
  }
  page.InvokeRepeating(Calls::RevealNextItem, 0.0f, kRevealPeriod);
}

void Step(engine::Component& page, int32_t& nextItem) {
  const auto& items = page.gameObject().children();
  // With three items, calls one to three show them and the fourth ends the repeat.
  if (nextItem < 0 || static_cast<size_t>(nextItem) >= items.size()) {
    page.CancelInvoke(Calls::RevealNextItem);
    return;
  }
  items[static_cast<size_t>(nextItem)]->SetActive(true);
  ++nextItem;
}

}  // namespace game::SkinPage
