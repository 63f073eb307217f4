#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/Net.h"
#include "engine/net/UrlOpener.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Store.h"
#include "game/ui/ButtonManager.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/QuietLog.h"
#include "tests/support/TempContent.h"
#include "tests/support/WebSkip.h"

using namespace engine;

namespace {

// Level scenes "1" to "5" in the build order behind the two menus; "6" is listed without a file.
struct Content : testsupport::TempContent {
  Content() : testsupport::TempContent("buttons") {
    Write("build.json", R"({"scenes":["Boot","MainMenu","LevelMenu","1","2","3","4","5","6"]})");
    for (const char* s : {"Boot", "MainMenu", "LevelMenu", "1", "3", "4", "5", "Sandbox"})
      Write(std::string("scenes/") + s + ".json",
            R"({"objects":[{"name":"Button","components":[{"type":"ButtonManager"}]}]})");
    // Level 2: a controller, two hints (one with a line through three markers), one hint that is
    // hidden in the scene data, and a result panel with a close button and a shop button.
    Write("scenes/2.json", R"({"objects":[
        {"name":"GM","components":[{"type":"GameManager"}]},
        {"name":"HintA","tag":"Hint","components":[{"type":"LineRenderer","sortingOrder":3},
           {"type":"HintScript"}],
         "children":[{"name":"m0","position":[0,1,0],"components":[{"type":"SpriteRenderer","sortingOrder":7}]},
                     {"name":"m1","position":[1,2,0]},{"name":"m2","position":[2,1,0]}]},
        {"name":"HintB","tag":"Hint"},
        {"name":"HintLater","tag":"Hint","active":false},
        {"name":"Button","components":[{"type":"ButtonManager"}]},
        {"name":"Panel","children":[{"name":"CloseButton","components":[{"type":"ButtonManager"}]}]},
        {"name":"ShopButton","components":[{"type":"ButtonManager"}],
         "children":[{"name":"ShopPanel","active":false,"children":[{"name":"Page"}]}]}]})");
  }
};

class ButtonManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { e = std::make_unique<testsupport::ContentEngine>(content.dir); }
  void Open(const std::string& scene) { e->Open(scene); }
  // Presses the ButtonManager on `object` by method name, as a wired click does, and lets
  // the frame (and any scene load) finish.
  void Press(const std::string& object, const std::string& method) {
    GameObject* o = e->Find(object);
    ASSERT_NE(o, nullptr) << object;
    ASSERT_TRUE(o->GetComponent<game::ButtonManager>()->CallMethod(method)) << method;
    e->Frame(1.0f / 60.0f);
  }
  bool Active(const std::string& name) const {
    bool active = false;
    e->ForEachObject(
        [&](GameObject& o) {
          if (o.name() == name) active = o.activeInHierarchy();
        },
        false);
    return active;
  }
  testsupport::QuietLog quiet;
  Content content;
  std::unique_ptr<testsupport::ContentEngine> e;
};

TEST_F(ButtonManagerTest, SceneFlow) {
  struct Case {
    const char* from;
    const char* method;
    const char* to;
    int logLines;
  } cases[] = {
      {"2", "Home", "MainMenu", 0},
      {"2", "Play", "LevelMenu", 0},
      {"MainMenu", "LevelSelection", "LevelMenu", 0},
      {"3", "Reload", "3", 0},
      {"4", "NextLevel", "5", 0},  // whatever the stored progress says
      {"1", "NextLevel", "2", 0},
      {"5", "NextLevel", "5", 1},              // "6" is listed but has no scene
      {"Sandbox", "NextLevel", "Sandbox", 1},  // not in the build order: no fall-back to "Boot"
  };
  e->store().SetInt("5", 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + c.method);
    Open(c.from);
    Log::Clear();
    Press("Button", c.method);
    EXPECT_EQ(e->activeSceneName(), c.to);
    EXPECT_EQ(static_cast<int>(Log::Lines().size()), c.logLines);
  }
  // The last level of the build order: nothing after it.
  e->SetBuildList({"1", "2", "3", "4", "5"});
  Open("5");
  Log::Clear();
  Press("Button", "NextLevel");
  EXPECT_EQ(e->activeSceneName(), "5");
  EXPECT_EQ(Log::Lines().size(), 1u);
  EXPECT_TRUE(e->store().All().count("6") == 0) << "navigation stores nothing";
}

// The first press shows where each line starts and ends, the second the whole line; the dots
// draw at the line's order, under the player's lines.
TEST_F(ButtonManagerTest, HintsShowTheirEndsThenTheWholeLineAndAreHiddenAgainAfterReload) {
  Open("2");
  EXPECT_FALSE(Active("HintA"));
  EXPECT_FALSE(Active("HintB"));
  const struct {
    std::vector<glm::vec3> line;
    bool middleDot;
  } presses[] = {{{}, false},
                 {{{0, 1, 0}, {1, 2, 0}, {2, 1, 0}}, true},
                 {{{0, 1, 0}, {1, 2, 0}, {2, 1, 0}}, true}};
  for (const auto& p : presses) {
    Press("Button", "Hint");
    e->Frame(1.0f / 60.0f);
    EXPECT_TRUE(Active("HintA"));
    EXPECT_TRUE(Active("HintB"));
    EXPECT_FALSE(Active("HintLater")) << "hidden at set-up, so never collected";
    EXPECT_EQ(e->Find("HintA")->GetComponent<LineRenderer>()->positions, p.line);
    EXPECT_TRUE(Active("m0"));
    EXPECT_TRUE(Active("m2"));
    EXPECT_EQ(Active("m1"), p.middleDot);
    // Shown alone, the ends pulse larger; with the line they are back to their own size.
    const float size = e->Find("m2")->transform().localScale().x;
    if (p.middleDot) {
      EXPECT_EQ(size, 1.0f);
    } else {
      EXPECT_GT(size, 1.3f);
    }
    EXPECT_EQ(e->Find("m0")->GetComponent<SpriteRenderer>()->sortingOrder, 3);
  }
  Press("Button", "Reload");
  EXPECT_EQ(e->activeSceneName(), "2");
  e->Frame(1.0f / 60.0f);  // the new controller's set-up
  EXPECT_FALSE(Active("HintA"));
  EXPECT_FALSE(Active("HintB"));
  // Without a controller the hint button does nothing.
  Open("3");
  Press("Button", "Hint");
  EXPECT_EQ(e->activeSceneName(), "3");
}

TEST_F(ButtonManagerTest, CloseHidesTheButtonsPanelAndShopShowsItsFirstChild) {
  Open("2");
  e->Find("Panel")->SetTag("Kept");
  Press("CloseButton", "Close");
  EXPECT_FALSE(Active("Panel"));
  Press("ShopButton", "Shop");
  EXPECT_TRUE(Active("ShopPanel"));
  EXPECT_TRUE(Active("Page"));
  e->Find("Page")->SetTag("Seen");
  // Hiding and showing again keeps what the panel holds.
  e->Find("ShopPanel")->SetActive(false);
  Press("ShopButton", "Shop");
  EXPECT_EQ(e->Find("Page")->tag(), "Seen");
  // Edges: a button without parent, a shop button without children.
  Press("Button", "Close");
  Press("Button", "Shop");
  EXPECT_TRUE(Active("Button"));
}

TEST_F(ButtonManagerTest, PrivacyPolicyOpensTheConfiguredHttpsPageOnly) {
  struct Case {
    const char* what;
    const char* config;  // null: no file
    std::vector<std::string> opened;
  } cases[] = {
      {"https",
       R"({"privacyPolicyUrl":"https://inkfall.example.org/privacy"})",
       {"https://inkfall.example.org/privacy"}},
      {"plain http", R"({"privacyPolicyUrl":"http://inkfall.example.org/privacy"})", {}},
      {"a file", R"({"privacyPolicyUrl":"file:///etc/passwd"})", {}},
      {"no address", R"({})", {}},
      {"broken file", R"({"privacyPolicyUrl":)", {}},
      {"no file", nullptr, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(content.dir / "config.json");
    if (c.config) content.Write("config.json", c.config);
    Open("MainMenu");
    // The engine's own opener, as a headless run has it: it records and never starts a browser.
    auto* rec = dynamic_cast<RecordingUrlOpener*>(&e->net().urlOpener());
    ASSERT_NE(rec, nullptr);
    const size_t before = rec->opened().size();
    Log::Clear();
    Press("Button", "PrivacyPolicy");
    const std::vector<std::string> opened(rec->opened().begin() + static_cast<long>(before),
                                          rec->opened().end());
    EXPECT_EQ(opened, c.opened);
    if (!c.opened.empty()) {
      EXPECT_EQ(rec->launches().back(), (std::vector<std::string>{"xdg-open", c.opened.front()}));
    } else {
      EXPECT_FALSE(Log::Lines().empty()) << "a refused page says why";
    }
    EXPECT_EQ(e->activeSceneName(), "MainMenu");
  }
}

}  // namespace
