#include "game/editor/MyLevelRow.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "game/core/Vocabulary.h"
#include "game/editor/EditorSession.h"
#include "game/share/LevelLibrary.h"

namespace game {

void MyLevelRow::Reflect(engine::TypeBuilder<MyLevelRow>& t) {
  t.Field("Title", &MyLevelRow::Title)
      .Field("Stars", &MyLevelRow::Stars)
      .Method("Play", &MyLevelRow::Play)
      .Method("Edit", &MyLevelRow::Edit)
      .Method("Copy", &MyLevelRow::Copy)
      .Method("Delete", &MyLevelRow::Delete);
}

void MyLevelRow::Play() {
  SharedLevel level;
  LevelLibrary::Entry entry;
  std::string error;
  if (!LevelLibrary(engine().config().dataDir).Load(levelId, level, entry, error)) {
    engine::Log::warning(error);
    return;
  }
  EditorSession::Of(engine()).BeginPlay(levelId, level.scene);
}

void MyLevelRow::Edit() {
  SharedLevel level;
  LevelLibrary::Entry entry;
  std::string error;
  if (!LevelLibrary(engine().config().dataDir).Load(levelId, level, entry, error)) return;
  // Levels made in the editor keep their layout; shared ones open as an empty page.
  EditorSession::Of(engine()).Edit(level.scene.value("editor", nlohmann::json()));
}

void MyLevelRow::Copy() {
  std::string error;
  if (!LevelLibrary(engine().config().dataDir).Copy(levelId, error)) engine::Log::warning(error);
  engine().LoadScene(Scenes::MyLevels);
}

void MyLevelRow::Delete() {
  std::string error;
  if (!LevelLibrary(engine().config().dataDir).Remove(levelId, error)) engine::Log::warning(error);
  engine().LoadScene(Scenes::MyLevels);
}

}  // namespace game
