/*
 * Carries out a row's actions on the saved level whose id is in levelId. Play, Edit and Share load
 * that level from a LevelLibrary built on the data dir for the one call, then pass it to the
 * editor session or the clipboard. Copy and Delete change the library and go to the My levels
 * scene, while Rename leaves the work to the page. The page must set levelId before a button is
 * pressed.
 */
#include "game/editor/MyLevelRow.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Host.h"
#include "engine/ui/Text.h"
#include "game/core/Vocabulary.h"
#include "game/editor/EditorSession.h"
#include "game/editor/MyLevelsPage.h"
#include "game/level/LevelExit.h"
#include "game/share/LevelLibrary.h"
#include "game/share/ShareCode.h"

namespace game {

// levelId is not registered here: MyLevelsPage::ShowRows sets it on the row it has just
// instantiated.
void MyLevelRow::Reflect(engine::TypeBuilder<MyLevelRow>& t) {
  t.Field("Title", &MyLevelRow::Title)
      .Field("Stars", &MyLevelRow::Stars)
      .Method("Play", &MyLevelRow::Play)
      .Method("Edit", &MyLevelRow::Edit)
      .Method("Copy", &MyLevelRow::Copy)
      .Method("Delete", &MyLevelRow::Delete)
      .Method("Rename", &MyLevelRow::Rename)
      .Method("Share", &MyLevelRow::Share);
}

void MyLevelRow::Play() {
  SharedLevel level;
  LevelLibrary::Entry entry;
  std::string error;
  if (!LevelLibrary(engine().config().dataDir).Load(levelId, level, entry, error)) {
    engine::Log::warning(error);
    return;
  }
  EditorSession::Of(engine()).BeginPlay(levelId, level.scene, level.dogs, entry.title);
}

void MyLevelRow::Edit() {
  SharedLevel level;
  LevelLibrary::Entry entry;
  std::string error;
  if (!LevelLibrary(engine().config().dataDir).Load(levelId, level, entry, error)) return;
  // Levels made in the editor keep their layout; shared ones open as a copy of their pieces.
  if (level.scene.contains("editor"))
    EditorSession::Of(engine()).Edit(level.scene["editor"], entry.title);
  else
    EditorSession::Of(engine()).EditCopy(level.scene, level.dogs > 0, entry.title);
}

void MyLevelRow::Share() {
  auto* page = engine().FindObjectOfType<MyLevelsPage>();
  // Does nothing when the scene has no MyLevelsPage, so the steps below can report without
  // checking for one.
  const auto say = [&](const std::string& message) {
    if (page) page->Say(message);
  };
  SharedLevel level;
  LevelLibrary::Entry entry;
  std::string error;
  if (!LevelLibrary(engine().config().dataDir).Load(levelId, level, entry, error)) {
    engine::Log::warning(error);
    say("This level could not be read");
    return;
  }
  // Checked before encoding, so an unproven level leaves the clipboard as it was.
  if (!entry.proven) {
    say("Win it in test play first: only proven levels are shared");
    return;
  }
  std::string code;
  // Encode reports failure by throwing, unlike Load, which returns false and fills error.
  try {
    code = ShareCode(engine().config().contentDir).Encode(level);
  } catch (const std::exception& e) {
    engine::Log::warning(std::string("no share code for level ") + levelId + ": " + e.what());
    say("This level could not be shared");
    return;
  }
  // With a page address the clipboard gets the address, "#level=" and the code; with an empty one
  // it gets the code alone.
  const std::string address = engine::host::PageAddress();
  const bool link = !address.empty();
  if (!engine().clipboard().SetText(link ? address + "#level=" + code : code)) {
    say("The clipboard did not take it");
    return;
  }
  say(link ? "Link copied: paste it to share the level"
           : "Code copied: paste it to share the level");
}

void MyLevelRow::Copy() {
  std::string error;
  if (!LevelLibrary(engine().config().dataDir).Copy(levelId, error)) engine::Log::warning(error);
  // Taken whether or not the copy worked; the page builds its rows in Start, which is where a new
  // copy shows up.
  LevelExit(engine()).To(Scenes::MyLevels);
}

void MyLevelRow::Rename() {
  if (auto* page = engine().FindObjectOfType<MyLevelsPage>()) page->BeginRename(levelId);
}

void MyLevelRow::Delete() {
  std::string error;
  if (!LevelLibrary(engine().config().dataDir).Remove(levelId, error)) engine::Log::warning(error);
  LevelExit(engine()).To(Scenes::MyLevels);
}

}  // namespace game
