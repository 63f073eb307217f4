#include "game/editor/MyLevelsPage.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Vocabulary.h"
#include "game/editor/MyLevelRow.h"
#include "game/share/LevelLibrary.h"

namespace game {

void MyLevelsPage::Reflect(engine::TypeBuilder<MyLevelsPage>& t) {
  t.Field("RowTemplate", &MyLevelsPage::RowTemplate)
      .Field("RowHeight", &MyLevelsPage::RowHeight, engine::kLength)
      .Field("List", &MyLevelsPage::List);
}

void MyLevelsPage::Start() {
  if (!List || RowTemplate.empty()) return;
  const auto levels = LevelLibrary(engine().config().dataDir).List();
  int row = 0;
  for (const auto& level : levels) {
    if (row == kMaxRows) break;
    engine::GameObject* made = engine().Instantiate(RowTemplate, List.get());
    if (!made) return;
    if (auto* rect = made->GetComponent<engine::RectTransform>())
      rect->anchoredPosition = {0, -RowHeight * (static_cast<float>(row) + 0.5f)};
    if (auto* r = made->GetComponent<MyLevelRow>()) {
      r->levelId = level.id;
      if (r->Title) r->Title->text = level.title + (level.proven ? "" : " (not proven)");
      const auto stars = engine().store().GetInt(Keys::MyLevelStars(level.id));
      if (r->Stars)
        r->Stars->text = std::string(static_cast<size_t>(std::clamp<int64_t>(stars, 0, 3)), '*');
    }
    ++row;
  }
}

}  // namespace game
