// The My levels page: a row per saved level; copy and delete act on the row's level; play
// runs it as a level, its stars stored under its own key (the shipped level's untouched), and
// leaving it returns to the page with the stars shown.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/ReplaySource.h"
#include "engine/platform/Clipboard.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/core/Vocabulary.h"
#include "game/editor/EditorSession.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/MyLevelRow.h"
#include "game/editor/MyLevelsPage.h"
#include "game/editor/SharedLevelSave.h"
#include "game/level/GameManager.h"
#include "game/level/LevelDogs.h"
#include "game/level/LevelExit.h"
#include "game/share/LevelLibrary.h"
#include "game/share/ShareCode.h"
#include "game/share/ShippedLevel.h"
#include "game/ui/LevelCaption.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/PackLevels.h"
#include "tests/support/QuietLog.h"
#include "tests/support/TempDir.h"

namespace {

std::vector<game::MyLevelRow*> Rows(testsupport::ContentEngine& engine) {
  return engine.FindObjectsOfType<game::MyLevelRow>();
}

// A replay's frames moved to start at `first`: replays count the run's frames.
std::string StartingAt(const std::string& replay, int64_t first) {
  std::istringstream in(replay);
  std::ostringstream out;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) {
      const size_t space = line.find(' ');
      line = std::to_string(std::stoll(line.substr(0, space)) + first) + line.substr(space);
    }
    out << line << "\n";
  }
  return out.str();
}

std::string Caption(testsupport::ContentEngine& engine) {
  const auto* caption = engine.FindObjectOfType<game::LevelCaption>();
  const auto* text = caption ? caption->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : "(no caption)";
}

TEST(MyLevelsPage, ListsCopiesDeletesAndPlaysTheLevels) {
  testsupport::QuietLog quiet;
  const auto data = testsupport::FreshTempDir("mylevels");
  ASSERT_FALSE(data.empty());
  game::SharedLevel level;
  std::string error;
  ASSERT_TRUE(game::ShippedLevel::Read(INKFALL_CONTENT_DIR, "1", level, error)) << error;
  const auto id = game::LevelLibrary(data).Add(level, "First", true, error);
  ASSERT_TRUE(id) << error;

  engine::EngineConfig config;
  config.dataDir = data;
  testsupport::ContentEngine engine(config);
  engine.Open("MyLevels");
  ASSERT_EQ(Rows(engine).size(), 1u);
  EXPECT_EQ(Rows(engine)[0]->Title->text, "First");

  Rows(engine)[0]->Copy();
  engine.Seconds(0.05f);
  ASSERT_EQ(Rows(engine).size(), 2u);
  for (auto* row : Rows(engine))
    if (row->levelId != *id) row->Delete();
  engine.Seconds(0.05f);
  ASSERT_EQ(Rows(engine).size(), 1u);
  EXPECT_EQ(Rows(engine)[0]->levelId, *id);

  Rows(engine)[0]->Play();
  engine.Seconds(0.05f);
  ASSERT_EQ(engine.activeSceneName(), *id);
  EXPECT_EQ(Caption(engine), "First");
  engine.PlayReplay(engine::ReplaySource::FromText(
      StartingAt(level.proof, engine.time().frameCount), "the first level's solution"));
  for (int f = 0; f < 60 * 40 && engine.store().GetInt(game::Keys::MyLevelStars(*id)) == 0; ++f)
    engine.Frame(testsupport::ContentEngine::kFrame);
  EXPECT_EQ(engine.store().GetInt(game::Keys::MyLevelStars(*id)), 3);
  EXPECT_EQ(engine.store().GetInt(game::Keys::Stars(1)), 0);

  engine.LoadScene("LevelMenu");
  engine.Seconds(0.1f);
  ASSERT_EQ(engine.activeSceneName(), "MyLevels");
  ASSERT_EQ(Rows(engine).size(), 1u);
  EXPECT_EQ(Rows(engine)[0]->Stars->text, "***");
  std::filesystem::remove_all(data);
}

// A dog level has no number among the player's levels: it is won by the count it carries. One
// dog and two dogs, each played from the page with the shipped solution and left the moment it
// is won.
TEST(MyLevelsPage, DogLevelsAreWonByTheirOwnDogCount) {
  testsupport::QuietLog quiet;
  for (const std::string& number : {testsupport::FirstDogLevel(1), testsupport::FirstDogLevel(2)}) {
    SCOPED_TRACE("level " + number);
    ASSERT_FALSE(number.empty()) << "the pack has no such dog level";
    const auto data = testsupport::FreshTempDir("mylevels-dogs");
    ASSERT_FALSE(data.empty());
    game::SharedLevel level;
    std::string error;
    ASSERT_TRUE(game::ShippedLevel::Read(INKFALL_CONTENT_DIR, number, level, error)) << error;
    ASSERT_GT(level.dogs, 0);
    const auto id = game::LevelLibrary(data).Add(level, "Dogs", true, error);
    ASSERT_TRUE(id) << error;

    engine::EngineConfig config;
    config.dataDir = data;
    testsupport::ContentEngine engine(config);
    engine.Open("MyLevels");
    ASSERT_EQ(Rows(engine).size(), 1u);
    Rows(engine)[0]->Play();
    engine.Seconds(0.05f);
    ASSERT_EQ(engine.activeSceneName(), *id);
    const auto* own = engine.FindObjectOfType<game::LevelDogs>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->successesToWin, level.dogs);
    engine.PlayReplay(engine::ReplaySource::FromText(
        StartingAt(level.proof, engine.time().frameCount), "the shipped solution"));
    const engine::Handle<game::GameManager> controller(
        engine.FindObjectOfType<game::GameManager>());
    for (int f = 0; f < 60 * 40 && controller && !controller->outcome().completed; ++f)
      engine.Frame(testsupport::ContentEngine::kFrame);
    ASSERT_TRUE(controller && controller->outcome().completed);
    // Left at once, before the result panel: the win still counts.
    EXPECT_EQ(engine.store().GetInt(game::Keys::MyLevelStars(*id)), 0);
    game::LevelExit(engine).To("LevelMenu");
    engine.Seconds(0.1f);
    EXPECT_EQ(engine.activeSceneName(), "MyLevels");
    EXPECT_GT(engine.store().GetInt(game::Keys::MyLevelStars(*id)), 0);
    EXPECT_EQ(engine.store().GetInt(game::Keys::Stars(std::stoi(number))), 0);
    std::filesystem::remove_all(data);
  }
}

// A copy to start from: the chooser steps through the open levels only (wrapping), and the
// chosen level, or a shared level of the player's that has no layout, opens in the editor as
// its pieces.
TEST(MyLevelsPage, OpensALevelAsACopyInTheEditor) {
  testsupport::QuietLog quiet;
  const auto data = testsupport::FreshTempDir("mylevels-copy");
  ASSERT_FALSE(data.empty());
  engine::EngineConfig config;
  config.dataDir = data;
  testsupport::ContentEngine engine(config);
  engine.store().SetInt(game::Keys::LevelOpen(2), 1);
  engine.store().SetInt(game::Keys::LevelOpen(3), 1);
  engine.Open("MyLevels");
  auto* page = engine.FindObjectOfType<game::MyLevelsPage>();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->CopyLabel);
  EXPECT_EQ(page->CopyLabel->text, "Level 1");
  std::vector<int> seen;
  for (auto step : {&game::MyLevelsPage::PreviousLevel, &game::MyLevelsPage::NextLevel,
                    &game::MyLevelsPage::NextLevel, &game::MyLevelsPage::NextLevel}) {
    (page->*step)();
    seen.push_back(page->copyLevel());
  }
  EXPECT_EQ(seen, (std::vector<int>{3, 1, 2, 3}));
  EXPECT_EQ(page->CopyLabel->text, "Level 3");

  const auto opened = [&](const std::string& title) -> game::LevelEditor* {
    engine.Seconds(0.1f);
    auto* editor = engine.FindObjectOfType<game::LevelEditor>();
    if (engine.activeSceneName() != "Editor" || !editor || !editor->model()) return nullptr;
    EXPECT_EQ(editor->Message->text.rfind("A copy of " + title, 0), 0u) << editor->Message->text;
    return editor;
  };
  page->EditCopy();
  auto* editor = opened("level 3");
  ASSERT_NE(editor, nullptr);
  int leftOut = 0;
  game::SharedLevel level;
  std::string error;
  ASSERT_TRUE(game::ShippedLevel::Read(INKFALL_CONTENT_DIR, "3", level, error)) << error;
  game::EditorPalette palette(INKFALL_CONTENT_DIR);
  EXPECT_EQ(editor->model()->Save(), palette.LayoutOf(level.scene, false, leftOut));
  EXPECT_FALSE(editor->model()->pieces().empty());

  // A level shared with the player (no layout of the editor's) edits as a copy too.
  const auto id = game::LevelLibrary(data).Add(level, "Shared level", true, error);
  ASSERT_TRUE(id) << error;
  engine.LoadScene("MyLevels");
  engine.Seconds(0.1f);
  ASSERT_EQ(Rows(engine).size(), 1u);
  Rows(engine)[0]->Edit();
  editor = opened("Shared level");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->model()->Save(), palette.LayoutOf(level.scene, false, leftOut));
  std::filesystem::remove_all(data);
}

// Share puts a proven level's code on the clipboard; paste takes a code from it into My levels
// (proof played on the way). A level not proven, an empty clipboard or text that is no code
// change nothing and say so.
TEST(MyLevelsPage, SharesAndPastesCodesThroughTheClipboard) {
  testsupport::QuietLog quiet;
  const auto data = testsupport::FreshTempDir("mylevels-paste");
  ASSERT_FALSE(data.empty());
  game::SharedLevel level;
  std::string error;
  ASSERT_TRUE(game::ShippedLevel::Read(INKFALL_CONTENT_DIR, "2", level, error)) << error;
  const auto proven = game::LevelLibrary(data).Add(level, "Proven", true, error);
  const auto unproven = game::LevelLibrary(data).Add(level, "Unproven", false, error);
  ASSERT_TRUE(proven && unproven) << error;

  engine::EngineConfig config;
  config.dataDir = data;
  testsupport::ContentEngine engine(config);
  engine.Open("MyLevels");
  auto* page = engine.FindObjectOfType<game::MyLevelsPage>();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->Message);
  const auto row = [&](const std::string& id) -> game::MyLevelRow* {
    for (auto* r : Rows(engine))
      if (r->levelId == id) return r;
    return nullptr;
  };
  ASSERT_EQ(Rows(engine).size(), 2u);

  engine.clipboard().SetText("left from before");
  row(*unproven)->Share();
  EXPECT_EQ(engine.clipboard().Text(), "left from before");
  EXPECT_EQ(page->Message->text.rfind("Win it in test play first", 0), 0u);

  row(*proven)->Share();
  const std::string code = engine.clipboard().Text();
  EXPECT_EQ(code, game::ShareCode(INKFALL_CONTENT_DIR).Encode(level));
  EXPECT_EQ(page->Message->text.rfind("Code copied", 0), 0u);

  struct Paste {
    std::string clipboard;
    const char* message;
    size_t levels;
  };
  game::SharedLevel third;
  ASSERT_TRUE(game::ShippedLevel::Read(INKFALL_CONTENT_DIR, "3", third, error)) << error;
  const std::string other = game::ShareCode(INKFALL_CONTENT_DIR).Encode(third);
  for (const Paste& p :
       {Paste{"", "Nothing to paste", 2}, Paste{"not a code", "That code does not", 2},
        Paste{code, "That level is in My levels already", 2},
        Paste{"https://x.example/inkfall.html#level=" + other + "\n",
              "Added a shared level, proven", 3},
        Paste{other, "That level is in My levels already", 3}}) {
    SCOPED_TRACE(p.clipboard);
    engine.clipboard().SetText(p.clipboard);
    page->PasteCode();
    engine.Seconds(0.05f);
    EXPECT_EQ(page->Message->text.rfind(p.message, 0), 0u) << page->Message->text;
    EXPECT_EQ(game::LevelLibrary(data).List().size(), p.levels);
    EXPECT_EQ(Rows(engine).size(), p.levels);
  }
  std::filesystem::remove_all(data);
}

// A link plays its level at once, not saved; the level's save button keeps it in My levels
// (with the stars won before), once however often it is tapped or the link opened again, and a
// link to a level saved already plays as that level.
TEST(MyLevelsPage, ALinkPlaysAtOnceAndIsSavedOnlyWhenAsked) {
  testsupport::QuietLog quiet;
  const auto data = testsupport::FreshTempDir("mylevels-link");
  ASSERT_FALSE(data.empty());
  game::SharedLevel level;
  std::string error;
  ASSERT_TRUE(game::ShippedLevel::Read(INKFALL_CONTENT_DIR, "1", level, error)) << error;
  engine::EngineConfig config;
  config.dataDir = data;
  testsupport::ContentEngine engine(config);
  engine.Open("MyLevels");
  const auto label = [&] {
    auto* save = engine.FindObjectOfType<game::SharedLevelSave>();
    return save && save->Label ? save->Label->text : std::string("(no save button)");
  };

  game::EditorSession::Of(engine).BeginShared(level, true);
  engine.Seconds(0.05f);
  ASSERT_EQ(engine.activeSceneName(), "SharedLevel");
  EXPECT_EQ(Caption(engine), "Shared level");
  EXPECT_EQ(label(), "Save to My levels");
  EXPECT_TRUE(game::LevelLibrary(data).List().empty());

  engine.PlayReplay(engine::ReplaySource::FromText(
      StartingAt(level.proof, engine.time().frameCount), "the first level's solution"));
  const engine::Handle<game::GameManager> controller(engine.FindObjectOfType<game::GameManager>());
  for (int f = 0; f < 60 * 40 && controller && !controller->outcome().completed; ++f)
    engine.Frame(testsupport::ContentEngine::kFrame);
  engine.Seconds(5);  // the result panel: the stars are given
  ASSERT_EQ(engine.activeSceneName(), "SharedLevel");
  EXPECT_TRUE(game::LevelLibrary(data).List().empty());

  for (int tap = 0; tap < 2; ++tap) engine.FindObjectOfType<game::SharedLevelSave>()->Save();
  const auto saved = game::LevelLibrary(data).List();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_TRUE(saved[0].proven);
  EXPECT_EQ(label(), "In My levels");
  EXPECT_EQ(engine.store().GetInt(game::Keys::MyLevelStars(saved[0].id)), 3);
  EXPECT_EQ(engine.store().GetInt(game::Keys::Stars(1)), 0);

  engine.LoadScene("LevelMenu");
  engine.Seconds(0.1f);
  EXPECT_EQ(engine.activeSceneName(), "MyLevels");
  game::EditorSession::Of(engine).BeginShared(level, true);
  engine.Seconds(0.05f);
  ASSERT_EQ(engine.activeSceneName(), "SharedLevel");
  EXPECT_EQ(label(), "In My levels");
  engine.FindObjectOfType<game::SharedLevelSave>()->Save();
  EXPECT_EQ(game::LevelLibrary(data).List().size(), 1u);
  std::filesystem::remove_all(data);
}

// Naming a level on the desktop: the row's Name turns the message line into a field; typed
// text goes in as the name rules allow (plain characters, at most 40), backspace takes the
// last one off, Return keeps the name; a name with no letter or digit keeps the old one.
TEST(MyLevelsPage, NamesALevelTypedIntoTheField) {
  testsupport::QuietLog quiet;
  const auto data = testsupport::FreshTempDir("mylevels-name");
  ASSERT_FALSE(data.empty());
  game::SharedLevel level;
  std::string error;
  ASSERT_TRUE(game::ShippedLevel::Read(INKFALL_CONTENT_DIR, "1", level, error)) << error;
  const auto id = game::LevelLibrary(data).Add(level, "First", true, error);
  ASSERT_TRUE(id) << error;
  engine::EngineConfig config;
  config.dataDir = data;
  testsupport::ContentEngine engine(config);
  engine.Open("MyLevels");
  auto* page = engine.FindObjectOfType<game::MyLevelsPage>();
  ASSERT_NE(page, nullptr);

  struct Case {
    const char* what;
    std::vector<std::string> typed;  // "\b": backspace
    std::string name;                // the title after Return
    const char* message;
  };
  const std::vector<Case> cases = {
      {"a plain name", {"\b\b\b\b\b", "Long slide 2"}, "Long slide 2", "Named"},
      {"blanks around are trimmed", {"\b\b\b\b\b\b\b\b\b\b\b\b", "  Ramp  "}, "Ramp", "Named"},
      {"path and markup letters are left out", {"\b\b\b\b", "a/b\\c<d>:e"}, "abcde", "Named"},
      {"letters outside plain text are left out",
       {"\b\b\b\b\b", "Caf\xc3\xa9 ok"},
       "Caf ok",
       "Named"},
      {"at most 40 characters",
       {"\b\b\b\b\b\b", std::string(50, 'x')},
       std::string(40, 'x'),
       "Named"},
      {"backspace takes the last one off",
       {std::string(40, '\b'), "Slidd", "\b", "e"},
       "Slide",
       "Named"},
      {"no letter or digit keeps the old name",
       {"\b\b\b\b\b", "?!- ."},
       "Slide",
       "A name needs a letter or a digit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Rows(engine).size(), 1u);
    Rows(engine)[0]->Rename();
    EXPECT_TRUE(page->naming());
    for (const std::string& typed : c.typed) {
      engine::InputEvent e{engine::InputEvent::Kind::Key};
      if (typed.find_first_not_of('\b') == std::string::npos) {
        for (size_t i = 0; i < typed.size(); ++i) {
          e.key = engine::Key::Backspace;
          engine.pointer().next.push_back(e);
          engine.Frame(testsupport::ContentEngine::kFrame);
        }
        continue;
      }
      e.key = engine::Key::Text;
      e.text = typed;
      engine.pointer().next.push_back(e);
      engine.Frame(testsupport::ContentEngine::kFrame);
    }
    EXPECT_EQ(page->Message->text.rfind("Name: " + page->field() + "_", 0), 0u);
    engine.Press(engine::Key::Return);
    EXPECT_FALSE(page->naming());
    EXPECT_EQ(page->Message->text.rfind(c.message, 0), 0u) << page->Message->text;
    const auto saved = game::LevelLibrary(data).List();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].title, c.name);
    ASSERT_EQ(Rows(engine).size(), 1u);
    EXPECT_EQ(Rows(engine)[0]->Title->text, c.name);
  }
  std::filesystem::remove_all(data);
}

}  // namespace
