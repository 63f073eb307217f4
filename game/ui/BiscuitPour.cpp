#include "game/ui/BiscuitPour.h"

#include "engine/core/Engine.h"

namespace game {

void BiscuitPour::Reflect(engine::TypeBuilder<BiscuitPour>& t) {
  t.Field("BuskitTemplate", &BiscuitPour::biscuitTemplate)
      .Field("count", &BiscuitPour::count, engine::kCount);
}

void BiscuitPour::Start() { StartCoroutine(Pour()); }

engine::Routine BiscuitPour::Pour() {
  while (count >= 1) {
    if (biscuitTemplate.empty()) co_return;
    --count;
    engine::GameObject* biscuit = engine().Instantiate(biscuitTemplate, transform().position(),
                                                       glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!biscuit) co_return;
    biscuit->transform().SetParent(&transform(), true);
    biscuit->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    co_await engine::WaitForSeconds{0.03f};
  }
}

}  // namespace game
