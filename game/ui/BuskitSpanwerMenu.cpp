#include "game/ui/BuskitSpanwerMenu.h"

#include "engine/core/Engine.h"

namespace game {

void BuskitSpanwerMenu::Reflect(engine::TypeBuilder<BuskitSpanwerMenu>& t) {
  t.Field("BuskitTemplate", &BuskitSpanwerMenu::BuskitTemplate)
      .Field("count", &BuskitSpanwerMenu::count, engine::kCount);
}

void BuskitSpanwerMenu::Start() { StartCoroutine(Pour()); }

engine::Routine BuskitSpanwerMenu::Pour() {
  while (count >= 1) {
    if (BuskitTemplate.empty()) co_return;
    // The field itself is the countdown, lowered before the copy is made, so a full run leaves it
    // at 0.
    --count;
    engine::GameObject* biscuit = engine().Instantiate(BuskitTemplate, transform().position(),
                                                       glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!biscuit) co_return;
    biscuit->transform().SetParent(&transform(), true);
    biscuit->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    co_await engine::WaitForSeconds{0.03f};
  }
}

}  // namespace game
