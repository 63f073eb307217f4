/*
 * Fills the list of saved levels, steps the chooser through the open shipped levels, and takes in
 * pasted codes and new names. Start settles the chooser and then builds the rows; a paste that
 * adds a level and a successful rename build them again from the library. A rename is in progress
 * while naming_ holds an id: BeginRename sets it, Update edits field_ meanwhile, and FinishRename
 * clears it. Results go to the player through Say, which shares one message line with the name
 * field.
 */
#include "game/editor/MyLevelsPage.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Host.h"
#include "engine/store/Store.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Vocabulary.h"
#include "game/editor/EditorSession.h"
#include "game/editor/MyLevelRow.h"
#include "game/share/LevelImport.h"
#include "game/share/LevelLibrary.h"
#include "game/share/ShippedLevel.h"

namespace game {

void MyLevelsPage::Reflect(engine::TypeBuilder<MyLevelsPage>& t) {
  t.Field("RowTemplate", &MyLevelsPage::RowTemplate)
      .Field("RowHeight", &MyLevelsPage::RowHeight, engine::kLength)
      .Field("List", &MyLevelsPage::List)
      .Field("CopyLabel", &MyLevelsPage::CopyLabel)
      .Field("Message", &MyLevelsPage::Message)
      .Method("PasteCode", &MyLevelsPage::PasteCode)
      .Method("PreviousLevel", &MyLevelsPage::PreviousLevel)
      .Method("NextLevel", &MyLevelsPage::NextLevel)
      .Method("EditCopy", &MyLevelsPage::EditCopy);
}

// Level 1 counts as open without a stored flag; other levels need a stored 1. The order is that of
// the build list.
std::vector<int> MyLevelsPage::OpenLevels() const {
  std::vector<int> open;
  for (const auto& name : engine().buildList())
    if (const auto level = LevelNumber(name);
        level && (*level == 1 || engine().store().GetInt(Keys::LevelOpen(*level)) == 1))
      open.push_back(*level);
  return open;
}

// Moves copyLevel_ by places in the open list, not by level number. A copyLevel_ that is not in
// the list falls back to the first open level, and an empty list changes nothing.
void MyLevelsPage::Step(int by) {
  const auto open = OpenLevels();
  if (open.empty()) return;
  auto at = std::find(open.begin(), open.end(), copyLevel_);
  const auto count = static_cast<long>(open.size());
  // Adding count keeps the sum from going negative before the last remainder. With levels 1, 2 and
  // 5 open and level 1 chosen, a step of -1 gives (0 - 1 + 3) % 3 = 2, which is level 5.
  const long index = at == open.end() ? 0 : ((at - open.begin()) + by % count + count) % count;
  copyLevel_ = open[static_cast<size_t>(index)];
  if (CopyLabel) CopyLabel->text = "Level " + std::to_string(copyLevel_);
}

void MyLevelsPage::EditCopy() {
  SharedLevel level;
  std::string error;
  if (!ShippedLevel::Read(engine().config().contentDir, std::to_string(copyLevel_), level, error)) {
    engine::Log::warning(error);
    return;
  }
  EditorSession::Of(engine()).EditCopy(level.scene, level.dogs > 0,
                                       "level " + std::to_string(copyLevel_));
}

void MyLevelsPage::Start() {
  // A step of 0 keeps the choice if it is open and writes the label.
  Step(0);
  ShowRows();
}

void MyLevelsPage::BeginRename(const std::string& id) {
  SharedLevel level;
  LevelLibrary::Entry entry;
  std::string error;
  if (!LevelLibrary(engine().config().dataDir).Load(id, level, entry, error)) {
    engine::Log::warning(error);
    return;
  }
  // Set before the prompt, because FinishRename takes the id from here.
  naming_ = id;
  oldName_ = entry.title;
  std::string answer;
  if (engine::host::AskText("Name this level", entry.title, answer)) {
    FinishRename(answer);
    return;
  }
  field_ = entry.title;
  ShowField();
}

void MyLevelsPage::ShowField() { Say("Name: " + field_ + "_   (Return keeps it)"); }

// Typed characters go in first, then Backspace, then Return, so a letter that arrives in the same
// frame as Return is part of the name.
void MyLevelsPage::Update() {
  if (naming_.empty()) return;
  const auto& input = engine().input();
  bool changed = false;
  for (const char c : input.typedText())
    if (LevelLibrary::IsNameCharacter(c) && field_.size() < LevelLibrary::kMaxTitle) {
      field_.push_back(c);
      changed = true;
    }
  if (input.GetKeyDown(engine::Key::Backspace) && !field_.empty()) {
    field_.pop_back();
    changed = true;
  }
  if (input.GetKeyDown(engine::Key::Return)) {
    FinishRename(field_);
    // Returning here keeps ShowField from overwriting the message FinishRename has just shown.
    return;
  }
  if (changed) ShowField();
}

// Takes its argument by value because Update passes field_, which is cleared below before typed is
// read. Naming ends here whatever the outcome, so a refused name has to be started again from the
// row.
void MyLevelsPage::FinishRename(std::string typed) {
  const std::string id = std::move(naming_);
  naming_.clear();
  field_.clear();
  const auto name = LevelLibrary::PlainName(typed);
  if (!name) {
    Say("A name needs a letter or a digit: \"" + oldName_ + "\" kept");
    return;
  }
  std::string error;
  if (!LevelLibrary(engine().config().dataDir).Rename(id, *name, error)) {
    engine::Log::warning(error);
    Say("The name could not be kept");
    return;
  }
  Say("Named \"" + *name + "\"");
  ShowRows();
}

void MyLevelsPage::Say(const std::string& message) {
  if (Message) Message->text = message;
}

void MyLevelsPage::PasteCode() {
  const std::string text = engine().clipboard().Text();
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    Say("Nothing to paste: copy a level's code or link first");
    return;
  }
  SharedLevel level;
  std::string message;
  bool alreadySaved = false;
  const auto id = LevelImport::Add(engine().config().contentDir, engine().config().dataDir, text,
                                   level, message, alreadySaved);
  engine::Log::info(message);
  if (!id) {
    Say("That code does not open a level: nothing was added");
    return;
  }
  if (alreadySaved) {
    Say("That level is in My levels already");
    return;
  }
  const auto entries = LevelLibrary(engine().config().dataDir).List();
  // The message needs the proven mark, which is read from the library's entry for the new id.
  const auto entry = std::find_if(entries.begin(), entries.end(),
                                  [&](const LevelLibrary::Entry& e) { return e.id == *id; });
  Say(entry != entries.end() && entry->proven ? "Added a shared level, proven"
                                              : "Added a shared level, not proven");
  ShowRows();
}

// Replaces the rows with one for each of the first kMaxRows levels in the library's order.
void MyLevelsPage::ShowRows() {
  if (!List || RowTemplate.empty()) return;
  for (const auto& row : List->children()) engine().Destroy(*row);
  const auto levels = LevelLibrary(engine().config().dataDir).List();
  int row = 0;
  for (const auto& level : levels) {
    if (row == kMaxRows) break;
    engine::GameObject* made = engine().Instantiate(RowTemplate, List.get());
    if (!made) return;
    // Rows hang down from the anchor by their centres: with a RowHeight of 150 the first sits at
    // -75 and the second at -225.
    if (auto* rect = made->GetComponent<engine::RectTransform>())
      rect->anchoredPosition = {0, -RowHeight * (static_cast<float>(row) + 0.5f)};
    if (auto* r = made->GetComponent<MyLevelRow>()) {
      r->levelId = level.id;
      if (r->Title) r->Title->text = level.title + (level.proven ? "" : " (not proven)");
      const auto stars = engine().store().GetInt(Keys::MyLevelStars(level.id));
      // Clamped before the cast, since a negative count would turn into an enormous string length.
      if (r->Stars)
        r->Stars->text = std::string(static_cast<size_t>(std::clamp<int64_t>(stars, 0, 3)), '*');
    }
    ++row;
  }
}

}  // namespace game
