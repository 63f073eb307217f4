// The level grid: open and locked buttons and their stars from the store, the per-frame naming
// and look copied from the first button, clicks, the pages filled from the build list.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/LevelButton.h"
#include "game/ui/LevelPages.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/QuietLog.h"
#include "tests/support/ScriptedPointer.h"
#include "tests/support/TempContent.h"

using namespace engine;

namespace {

// A grid of five buttons carried in the scene data, three stars each; button "2"'s caption
// and stars are placed and tilted differently from the first button's.
std::string GridScene() {
  // Buttons sit 160 units apart along one row: x = -400 + i * 160 puts "1" at -240 and "5" at 400,
  // so the 150-wide buttons keep a gap of 10 and a click on one centre can't hit its neighbour.
  std::string buttons;
  for (int i = 1; i <= 5; ++i) {
    const std::string n = std::to_string(i);
    // The oddities of "2" are what the look-copying test needs: its caption at (40,40) and first
    // star at 45 degrees must end up like the (0,10) and -10 of button "1". A wrong value here
    // would make that test pass without any copying.
    const bool odd = i == 2;
    buttons += std::string(i > 1 ? "," : "") + R"({"name":")" + n + R"(","components":[
        {"type":"RectTransform","anchoredPosition":[)" +
               std::to_string(-400 + i * 160) + R"(,0],"sizeDelta":[150,150]},
        {"type":"Image","sprite":"level_button_open"},
        {"type":"Button","onClick":[{"target":{"ref":"b)" +
               n + R"(","component":"LockedLevels"},"method":"LevelMenu"}]},
        {"type":"LockedLevels","Unlocked":"level_button_open","Locked":"level_button_locked"}],
      "id":"b)" +
               n + R"(","children":[
        {"name":"Caption","components":[{"type":"RectTransform","anchoredPosition":)" +
               (odd ? "[40,40]" : "[0,10]") + R"(},{"type":"Text","text":"x","fontSize":12}]},
        {"name":"Stars","scale":[3,3,3],"children":[
          {"name":"s1","rotation":)" +
               (odd ? "45" : "-10") + R"(},{"name":"s2"},{"name":"s3","rotation":10}]}]})";
  }
  return R"({"objects":[{"name":"UI","components":[{"type":"Canvas"}],"children":[
      {"name":"Grid","components":[{"type":"RectTransform","sizeDelta":[1080,400]},{"type":"LevelCounter"}],
       "children":[)" +
         buttons + "]}]}]}";
}

// Holds the content folder the engine boots from. "Grid" is left out of the build list and is
// opened by name, while the levels "1" to "5" get empty scenes so that a click on an open button
// has something to load.
struct Content : testsupport::TempContent {
  Content() : testsupport::TempContent("grid") {
    LinkRealContent({"sprites", "templates", "sounds"});
    Write("build.json", R"({"scenes":["MainMenu","LevelMenu","1","2","3","4","5"]})");
    Scene("Grid", GridScene());
    for (const char* s : {"MainMenu", "1", "2", "3", "4", "5"}) Scene(s, R"({"objects":[]})");
    // The real grid scene, on this folder's build list.
    std::ifstream real(std::string(INKFALL_CONTENT_DIR) + "/scenes/LevelMenu.json");
    // The whole file is streamed into memory and written back under the same name in the temporary
    // folder, which leaves the real scene untouched while the test varies the build list around
    // it.
    std::stringstream text;
    text << real.rdbuf();
    Scene("LevelMenu", text.str());
  }
};

class LevelGridTest : public ::testing::Test {
 protected:
  // Replaces the engine, so a test may call it once per case and start over with a fresh one. The
  // raw pointer belongs to the engine and has to be fetched again here, or it would refer to the
  // one just destroyed. Store values are set between this call and Open, because the grid takes
  // its state from the store when the scene opens.
  void Boot(bool developerTools = false) {
    EngineConfig cfg;
    cfg.contentDir = content.dir;
    cfg.developerTools = developerTools;
    e = std::make_unique<testsupport::ContentEngine>(cfg);
    pointer = &e->pointer();
  }
  void Open(const std::string& scene) { e->Open(scene); }
  // Looks the button up by its current name, which follows its place in the grid, so the same
  // object can answer to another name after a reorder. A missing name records a failure and
  // returns the grid, because a function with a result can't use the ASSERT macros. The name hides
  // the component class inside the fixture, hence engine::Button below.
  GameObject& Button(const std::string& name) {
    GameObject* grid = e->Find("Grid");
    for (const auto& b : grid->children())
      if (b->name() == name) return *b;
    ADD_FAILURE() << "no button " << name;
    return *grid;
  }
  // Relies on the child order of a button: caption at 0, star holder at 1. Every active star adds
  // 1, so the result says how many are on but not which ones.
  int StarsShown(GameObject& button) {
    int n = 0;
    for (const auto& s : button.children()[1]->children()) n += s->activeSelf();
    return n;
  }
  // Takes the enabled flag of the button component as the answer and checks that the other signs
  // agree with it: the caption is active and the open sprite is shown exactly when the button is
  // enabled. Callers therefore test the whole look with one call.
  bool IsOpen(GameObject& button) {
    const bool open = button.GetComponent<engine::Button>()->enabled();
    EXPECT_EQ(button.children()[0]->activeSelf(), open) << "caption of " << button.name();
    EXPECT_EQ(
        button.GetComponent<Image>()->sprite == button.GetComponent<game::LevelButton>()->Unlocked,
        open);
    return open;
  }
  // Down and Up go into separate frames, each queued just before the frame that reads it, and both
  // at the same point so that the pair counts as a click and not as a drag.
  void Click(glm::vec2 p) {
    pointer->next = {{InputEvent::Kind::Down, p}};
    e->Frame(1.0f / 60.0f);
    pointer->next = {{InputEvent::Kind::Up, p}};
    e->Frame(1.0f / 60.0f);
  }
  void Press(Key key) { e->Press(key); }
  // Members are destroyed in reverse order: the engine goes first, then the content folder it was
  // started on, and the log guard last. Keep the engine declared after both.
  testsupport::QuietLog quiet;
  Content content;
  std::unique_ptr<testsupport::ContentEngine> e;
  testsupport::ScriptedPointer* pointer = nullptr;
};

TEST_F(LevelGridTest, OpenButtonsAndStarsFollowTheStore) {
  // One store and the grid it must produce. A key that is a plain number opens that level when its
  // value is 1; "Star" plus the number holds the star count. With "4" at 1 and "Star4" at 5 the
  // button opens but shows no star, since 5 is more than the three there are; with "3" at 2 the
  // button stays locked and its three stars stay hidden.
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int>> store;
    std::vector<bool> open;  // buttons 1..5
    std::vector<int> stars;  // buttons 1..5
  } cases[] = {
      {"empty store", {}, {true, false, false, false, false}, {0, 0, 0, 0, 0}},
      {"level 2 open, 3 stars in 1",
       {{"2", 1}, {"Star1", 3}},
       {true, true, false, false, false},
       {3, 0, 0, 0, 0}},
      {"two stars", {{"4", 1}, {"Star4", 2}}, {true, false, false, true, false}, {0, 0, 0, 2, 0}},
      {"star value out of range",
       {{"4", 1}, {"Star4", 5}},
       {true, false, false, true, false},
       {0, 0, 0, 0, 0}},
      {"one star",
       {{"5", 1}, {"Star5", 1}, {"Star1", 2}},
       {true, false, false, false, true},
       {2, 0, 0, 0, 1}},
      {"only the value 1 opens",
       {{"3", 2}, {"Star3", 3}},
       {true, false, false, false, false},
       {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine per case gives an empty store; otherwise the "2" of the second case would still
    // open that button in the third.
    Boot();
    for (const auto& [key, value] : c.store) e->store().SetInt(key, value);
    Open("Grid");
    for (int i = 0; i < 5; ++i) {
      GameObject& b = Button(std::to_string(i + 1));
      EXPECT_EQ(IsOpen(b), c.open[static_cast<size_t>(i)]) << "button " << i + 1;
      EXPECT_EQ(StarsShown(b), c.stars[static_cast<size_t>(i)]) << "button " << i + 1;
      // The count alone can't tell which stars are lit, so two stars are also checked by place: s2
      // on and s3 off.
      if (c.stars[static_cast<size_t>(i)] == 2) {  // the first two of three
        EXPECT_TRUE(b.children()[1]->children()[1]->activeSelf());
        EXPECT_FALSE(b.children()[1]->children()[2]->activeSelf());
      }
    }
    // No case stores the key "1", so the value found here was written by the grid itself.
    EXPECT_EQ(e->store().GetInt("1"), 1) << "the grid keeps level 1 open";
  }
}

TEST_F(LevelGridTest, EveryButtonFollowsTheFirstAndTheNamesFollowThePlaces) {
  Boot();
  Open("Grid");
  // The scene gives all five captions the text "x" at size 12, so "2" and 30 can only come from
  // the grid's own code, while the position shows what was taken over from the first button.
  GameObject& second = Button("2");
  const auto* text = second.children()[0]->GetComponent<Text>();
  EXPECT_EQ(text->text, "2");
  EXPECT_EQ(text->fontSize, 30);
  EXPECT_EQ(text->color.r, 1.0f);
  EXPECT_EQ(second.children()[0]->GetComponent<RectTransform>()->anchoredPosition,
            glm::vec2(0, 10));
  // The first button's star is turned by -10 degrees, which reads back as 350 because Euler angles
  // are reported from 0 to 360.
  EXPECT_NEAR(second.children()[1]->children()[0]->transform().eulerAngles().z, 350.0f, 0.01f);
  EXPECT_EQ(second.children()[1]->transform().localScale(), glm::vec3(1.0f))
      << "star holder scale reset";

  // Button "1" moved to the end of the grid is "5" by the end of the next frame.
  GameObject& first = Button("1");
  GameObject* grid = e->Find("Grid");
  // Detaching first and then attaching again puts the button behind the other children. The object
  // itself stays the same, so the reference remains good for the checks below.
  first.transform().SetParent(nullptr, false);
  first.transform().SetParent(&grid->transform(), false);
  // Names are given during a frame, so the new order doesn't show in them until one has run.
  e->Frame(1.0f / 60.0f);
  std::vector<std::string> names;
  for (const auto& b : grid->children()) names.push_back(b->name());
  EXPECT_EQ(names, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(grid->children().back().get(), &first);
  EXPECT_EQ(first.children()[0]->GetComponent<Text>()->text, "5");
}

TEST_F(LevelGridTest, OpenButtonLoadsItsLevelLockedOneIgnoresTheClick) {
  Boot();
  // Level 3 is opened while 2 stays locked, so the two clicks differ in nothing but the state of
  // the button they hit. The locked one goes first, because a successful click leaves the scene
  // and its buttons behind.
  e->store().SetInt("3", 1);
  Open("Grid");
  Click(Button("2").GetComponent<RectTransform>()->ScreenRect().center());
  EXPECT_EQ(e->activeSceneName(), "Grid");
  Click(Button("3").GetComponent<RectTransform>()->ScreenRect().center());
  EXPECT_EQ(e->activeSceneName(), "3");
}

// The shipped grid holds no buttons of its own: one per level of the build list, paged.
TEST_F(LevelGridTest, ShippedGridIsFilledFromTheBuildListAndPages) {
  // Fourteen levels are more than one page holds. The list replaces the fixture's five and is
  // written before Boot, so the engine starts with it.
  std::string scenes = R"("MainMenu","LevelMenu")";
  for (int i = 1; i <= 14; ++i) scenes += ",\"" + std::to_string(i) + "\"";
  content.Write("build.json", R"({"scenes":[)" + scenes + "]}");
  Boot();
  e->store().SetInt("13", 1);
  Open("LevelMenu");
  GameObject* grid = e->Find("Grid");
  // Stops the test on a wrong count, since the lines below index children 12 and 13 directly.
  ASSERT_EQ(grid->children().size(), 14u);
  EXPECT_EQ(grid->children()[13]->name(), "14");
  auto* pages = e->FindObjectOfType<game::LevelPages>();
  EXPECT_EQ(pages->PageCount(), 2);
  EXPECT_EQ(pages->page, 1) << "opens on the page of the newest open level";
  EXPECT_TRUE(IsOpen(*grid->children()[12]));
  EXPECT_FALSE(IsOpen(*grid->children()[13]));
  EXPECT_FALSE(e->Find("Next")) << "no page after the last";
  // A swipe to the right turns back a page; a short or mostly upright one does nothing.
  const auto swipe = [&](glm::vec2 from, glm::vec2 to) {
    pointer->next = {{InputEvent::Kind::Down, from}};
    e->Frame(1.0f / 60.0f);
    pointer->next = {{InputEvent::Kind::Move, to}, {InputEvent::Kind::Up, to}};
    e->Frame(1.0f / 60.0f);
  };
  // 100 units to the right is too short. The next one goes 300 across but 400 up, so it is mostly
  // upright. Both leave page 1 as it is, while 400 across with 20 up turns the page.
  swipe({300, 1700}, {400, 1700});
  swipe({300, 1500}, {600, 1900});
  EXPECT_EQ(pages->page, 1);
  swipe({300, 1700}, {700, 1720});
  EXPECT_EQ(pages->page, 0);
  Press(Key::Right);
  EXPECT_EQ(pages->page, 1);
  Press(Key::Left);
  EXPECT_EQ(pages->page, 0);
  // The page number changes at once but the tiles slide there over several frames; one second lets
  // them come to rest before their screen positions are read.
  for (int i = 0; i < 60; ++i) e->Frame(1.0f / 60.0f);
  // Page 1 slid into view: button "1" stands on the screen, button "13" beside it off screen.
  const auto first = grid->children()[0]->GetComponent<RectTransform>()->ScreenRect();
  const auto thirteenth = grid->children()[12]->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_GT(first.min.x, 0.0f);
  EXPECT_GT(thirteenth.min.x, 1080.0f);
  EXPECT_TRUE(e->Find("Next"));
  EXPECT_EQ(e->Find("PageText")->GetComponent<Text>()->text, "1 / 2");
}

// Delete while the grid shows: nothing changes on screen; the next visit opens level 1 only.
TEST_F(LevelGridTest, ResetShowsAtTheNextVisit) {
  // The Delete key is tried here with developer tools switched on, unlike in the other tests.
  Boot(/*developerTools=*/true);
  e->store().SetInt("2", 1);
  e->store().SetInt("Star1", 3);
  e->store().SetInt("Pencil", 2);
  Open("Grid");
  Press(Key::Delete);
  // Opening the grid had stored "1", and that entry is gone too. It comes back with the second
  // Open, which is why the last check finds exactly that one entry.
  EXPECT_EQ(e->store().All(), (std::map<std::string, int>{})) << "the whole store is cleared";
  EXPECT_TRUE(IsOpen(Button("2")));
  EXPECT_EQ(StarsShown(Button("1")), 3);
  // Opening the scene again builds new buttons, so each one is looked up afresh and no reference
  // is kept across this line.
  Open("Grid");
  EXPECT_TRUE(IsOpen(Button("1")));
  EXPECT_FALSE(IsOpen(Button("2")));
  EXPECT_EQ(StarsShown(Button("1")), 0);
  EXPECT_EQ(e->store().All(), (std::map<std::string, int>{{"1", 1}}));
}

}  // namespace

namespace {

// Twelve levels in chapters of 4, 1 and 5 (the last two past them), four to a page, two heading
// tags: level 1 open with 1 and 5 open too.
std::string ChapterGrid() {
  // Sizes 4, 1 and 5 give Alpha levels 1 to 4, Be level 5 and Gamma 6 to 10, and leave 11 and 12
  // to OtherColor. Two columns by two rows put 5 to 8 on the second page, the one that needs both
  // tags.
  return R"({"objects":[{"name":"UI","components":[{"type":"Canvas"}],"children":[
      {"name":"Headings","id":"tags","components":[{"type":"RectTransform","sizeDelta":[1000,70]}],
       "children":[
        {"name":"Tag","components":[{"type":"RectTransform"},{"type":"Image"}],
         "children":[{"name":"Name","components":[{"type":"RectTransform"},{"type":"Text"}]}]},
        {"name":"Tag","components":[{"type":"RectTransform"},{"type":"Image"}],
         "children":[{"name":"Name","components":[{"type":"RectTransform"},{"type":"Text"}]}]}]},
      {"name":"Title","id":"title","components":[{"type":"RectTransform"},{"type":"Text"}]},
      {"name":"Pages","components":[{"type":"RectTransform"},
        {"type":"LevelPages","Grid":{"ref":"grid"},"ButtonTemplate":"LevelButton","Columns":2,"Rows":2,
         "Headings":{"ref":"tags"},"PageTitle":{"ref":"title","component":"Text"},
         "ChapterNames":["Alpha","Be","Gamma"],"ChapterSizes":[4,1,5],
         "ChapterColors":["#ff0000","#00ff00","#0000ff"],"OtherColor":"#808080"}],
       "children":[{"name":"Grid","id":"grid","components":[{"type":"RectTransform"}]}]}]}]})";
}

}  // namespace

// Each level's tile wears its chapter's colour, paled while locked; each page's heading shows
// the chapters on it, in order, in their colours.
TEST_F(LevelGridTest, ChaptersColourTheirTilesAndHeadThePagesTheyAreOn) {
  std::string scenes = R"("MainMenu")";
  for (int i = 1; i <= 12; ++i) scenes += ",\"" + std::to_string(i) + "\"";
  content.Write("build.json", R"({"scenes":[)" + scenes + "]}");
  content.Scene("Chapters", ChapterGrid());
  Boot();
  e->store().SetInt("5", 1);
  Open("Chapters");
  auto* pages = e->FindObjectOfType<game::LevelPages>();
  ASSERT_EQ(e->Find("Grid")->children().size(), 12u);
  // The grey is read from the component because "#808080" is 128/255 and not exactly 0.5, while
  // the other colours convert without rounding.
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, grey = pages->OtherColor;
  const auto pale = [](Color c) {
    return Color::Lerp(c, Color::White(), game::LevelButton::kLockedPale);
  };
  // Levels 1 and 5 are open and wear the full colour; the other ten are mixed with white by the
  // same amount the button uses.
  const std::vector<Color> expected = {red,        pale(red),  pale(red),  pale(red),
                                       green,      pale(blue), pale(blue), pale(blue),
                                       pale(blue), pale(blue), pale(grey), pale(grey)};
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(Button(std::to_string(i + 1)).GetComponent<Image>()->color, expected[i])
        << "level " << i + 1;

  struct Page {
    std::vector<std::string> names;
    std::vector<Color> colours;
  };
  // The last page holds levels 9 to 12, but 11 and 12 belong to no chapter, so Gamma stands there
  // alone.
  const std::vector<Page> want = {
      {{"Alpha"}, {red}}, {{"Be", "Gamma"}, {green, blue}}, {{"Gamma"}, {blue}}};
  // The grid opens on the page of the newest open level: level 5 is at index 4, and four to a page
  // makes that page 1. The walk therefore has to go back to page 0 first.
  ASSERT_EQ(pages->PageCount(), 3);
  while (pages->page > 0) pages->PreviousPage();
  const auto& tags = e->Find("Headings")->children();
  for (size_t p = 0; p < want.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    ASSERT_EQ(pages->page, static_cast<int32_t>(p));
    std::string title;
    for (size_t t = 0; t < tags.size(); ++t) {
      // Tags are reused from page to page; one without a chapter must be switched off, or it would
      // go on showing the name from the page before.
      const bool used = t < want[p].names.size();
      EXPECT_EQ(tags[t]->activeSelf(), used);
      if (!used) continue;
      EXPECT_EQ(tags[t]->children()[0]->GetComponent<Text>()->text, want[p].names[t]);
      EXPECT_EQ(tags[t]->GetComponent<Image>()->color, want[p].colours[t]);
      title += (title.empty() ? "" : ", ") + want[p].names[t];
    }
    EXPECT_EQ(e->Find("Title")->GetComponent<Text>()->text, title);
    if (want[p].names.size() == 2) {
      // The right edge of the first tag must lie left of the second one's left edge. Adding and
      // taking half the width assumes that both tags are placed by their centres.
      const auto* first = tags[0]->GetComponent<RectTransform>();
      const auto* second = tags[1]->GetComponent<RectTransform>();
      EXPECT_LT(first->anchoredPosition.x + first->sizeDelta.x / 2,
                second->anchoredPosition.x - second->sizeDelta.x / 2)
          << "side by side, in the levels' order";
    }
    pages->NextPage();
  }
}
