/*
 * Runs the scripts that set up a level on small JSON scenes and checks the objects they leave
 * behind: the level root, the tagged parts gathered under it, hint lines, the moving guide and the
 * caption. A test writes its scene files into the temporary content directory first, then calls
 * Start, which builds a new engine on that directory and opens one scene. Checks find objects by
 * name, and later changes to a scene show up once a frame has run.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/ui/LevelRoot.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/QuietLog.h"
#include "tests/support/TempContent.h"

using namespace engine;

namespace {

struct Content : testsupport::TempContent {
  Content() : testsupport::TempContent("uiboot") {}
};

class BootstrapTest : public ::testing::Test {
 protected:
  // The new engine is built before the assignment destroys the old one. Object pointers taken from
  // an earlier Start dangle after this call and must be looked up again.
  Engine& Start(const std::string& scene) {
    e = std::make_unique<testsupport::ContentEngine>(content.dir);
    e->Open(scene);
    return *e;
  }
  int CountNamed(const std::string& name) const {
    int n = 0;
    e->ForEachObject([&](GameObject& o) { n += o.name() == name; }, false);
    return n;
  }
  // Members are destroyed in reverse order, so the engine goes before the content directory it was
  // built on and before the log guard.
  testsupport::QuietLog quiet;
  Content content;
  std::unique_ptr<testsupport::ContentEngine> e;
};

// No scene in the spawner test has a Floor of its own, so the number of Floor objects equals the
// number of copies made from this template.
constexpr const char* kRootTemplate =
    R"({"name":"LevelRoot","components":[{"type":"LevelSet"}],"children":[{"name":"Floor"}]})";

TEST_F(BootstrapTest, LevelRootSpawnerCreatesTheRootOnlyWhenMissing) {
  content.Write("templates/LevelRoot.json", kRootTemplate);
  // The object named "7" matches the scene name, which is what makes the spawner count the root as
  // present.
  content.Write("scenes/7.json", R"({"objects":[
      {"name":"Boot","components":[{"type":"TempScript","Lev":"LevelRoot"}]},
      {"name":"7","position":[3,0,0]}]})");
  content.Write("scenes/8.json", R"({"objects":[
      {"name":"Boot","components":[{"type":"TempScript","Lev":"LevelRoot"}]}]})");
  content.Write("scenes/9.json",
                R"({"objects":[{"name":"Boot","components":[{"type":"TempScript"}]}]})");

  Start("7");
  EXPECT_EQ(CountNamed("7"), 1);
  EXPECT_EQ(CountNamed("Floor"), 0);

  Start("8");
  GameObject* root = e->Find("8");
  ASSERT_NE(root, nullptr) << "the copy is named after the scene by its LevelRoot";
  EXPECT_EQ(CountNamed("Floor"), 1);
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_EQ(root->transform().position(), glm::vec3(0));
  EXPECT_EQ(root->transform().eulerAngles(), glm::vec3(0));
  e->RunFrames(5);
  EXPECT_EQ(CountNamed("Floor"), 1) << "created once, at start";

  Start("9");  // no template: nothing to create, nothing breaks
  EXPECT_EQ(e->roots().size(), 1u);
}

TEST_F(BootstrapTest, LevelSetNamesTheRootAndGathersActiveTaggedPartsInTagOrder) {
  content.Write("scenes/7.json", R"({"objects":[
      {"name":"Root","position":[1,2,0],"components":[{"type":"LevelSet"}]},
      {"name":"HotPlate","tag":"Hot","position":[5,5,0]},
      {"name":"Glass","tag":"GlassParent","position":[3,4,0],"rotation":30,"scale":2},
      {"name":"Crate","tag":"Obstacle"},
      {"name":"HiddenCrate","tag":"Obstacle","active":false},
      {"name":"Tap","tag":"Interactive","rotation":90},
      {"name":"Steam","tag":"Vapor"},
      {"name":"Arrow","tag":"Hint"},
      {"name":"Wall","tag":"OBS"},
      {"name":"Decor"},
      {"name":"Camera","tag":"MainCamera"}]})");
  Start("7");
  GameObject* root = e->Find("7");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(e->Find("Root"), nullptr);
  std::vector<std::string> children;
  for (const auto& c : root->children()) children.push_back(c->name());
  // The scene lists these parts in another order (HotPlate first, Wall last), so gathering in
  // scene order would fail here.
  EXPECT_EQ(children, (std::vector<std::string>{"Wall", "Arrow", "Tap", "Glass", "Crate", "Steam",
                                                "HotPlate"}));
  // Gathering keeps the world placement: under a root at (1,2,0) the glass must end up with local
  // position (2,2,0) to still read (3,4,0).
  GameObject* glass = e->Find("Glass");
  EXPECT_NEAR(glass->transform().position().x, 3, 1e-5);
  EXPECT_NEAR(glass->transform().position().y, 4, 1e-5);
  EXPECT_NEAR(glass->transform().eulerAngles().z, 30, 1e-3);
  EXPECT_NEAR(glass->transform().lossyScale().x, 2, 1e-5);
  EXPECT_EQ(e->Find("Tap")->transform().eulerAngles().z, 90.0f)
      << "an unturned root keeps 90 exact";
  // Three different reasons to stay at top level: a gathered tag on an inactive object, no tag,
  // and a tag that is not gathered.
  for (const char* stays : {"HiddenCrate", "Decor", "Camera"}) {
    bool top = false;
    for (const auto& r : e->roots()) top |= r->name() == stays;
    EXPECT_TRUE(top) << stays << " is not gathered";
  }
  EXPECT_NE(root->GetComponent<game::LevelRoot>(), nullptr);
}

TEST_F(BootstrapTest, FirstLevelRootGoesUnderTheEditorContainerOnly) {
  // The container's offset shows whether the move keeps the world position: keeping the local one
  // would put the root at x = 11 instead of 1.
  const char* level1 = R"({"objects":[
      {"name":"Container","tag":"EditorOnly","position":[10,0,0]},
      {"name":"Root","position":[1,2,0],"components":[{"type":"LevelSet"}]},
      {"name":"Glass","tag":"GlassParent"}]})";
  content.Write("scenes/1.json", level1);
  Start("1");
  GameObject* root = e->Find("Root");
  ASSERT_NE(root, nullptr) << "keeps its name";
  ASSERT_NE(root->parent(), nullptr);
  EXPECT_EQ(root->parent()->name(), "Container");
  EXPECT_NEAR(root->transform().position().x, 1, 1e-5);
  EXPECT_NEAR(root->transform().position().y, 2, 1e-5);
  // After the move the component is gone from the root; without the container, below, it stays.
  EXPECT_EQ(root->GetComponent<game::LevelRoot>(), nullptr);
  EXPECT_EQ(e->Find("Glass")->parent(), nullptr) << "gathers nothing";

  // Without the container the level-1 root is left exactly as it was.
  content.Write("scenes/1.json", R"({"objects":[
      {"name":"Root","components":[{"type":"LevelSet"}]},{"name":"Glass","tag":"GlassParent"}]})");
  Start("1");
  root = e->Find("Root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_NE(root->GetComponent<game::LevelRoot>(), nullptr);
  EXPECT_EQ(e->Find("Glass")->parent(), nullptr);
}

TEST_F(BootstrapTest, HintLineRunsThroughItsMarkersEveryFrame) {
  // Covers no marker, one marker, three markers and a hint without a LineRenderer. Nothing is read
  // from NoLine; it only has to get through set-up and the frames.
  content.Write("scenes/7.json", R"({"objects":[
      {"name":"Empty","components":[{"type":"LineRenderer"},{"type":"HintScript"}]},
      {"name":"One","components":[{"type":"LineRenderer"},{"type":"HintScript"}],
       "children":[{"name":"m","position":[1,1,0]}]},
      {"name":"Three","position":[1,0,0],"components":[{"type":"LineRenderer"},{"type":"HintScript"}],
       "children":[{"name":"a","position":[0,0,0]},{"name":"b","position":[1,2,0]},{"name":"c","position":[2,0,0]}]},
      {"name":"NoLine","components":[{"type":"HintScript"}],"children":[{"name":"x"}]}]})");
  Start("7");
  auto line = [&](const char* name) { return e->Find(name)->GetComponent<LineRenderer>(); };
  EXPECT_EQ(line("Empty")->positionCount(), 0);
  ASSERT_EQ(line("One")->positionCount(), 1);
  EXPECT_EQ(line("One")->GetPosition(0), glm::vec3(1, 1, 0));
  // Points are world positions: marker b at local (1,2,0) under a parent at (1,0,0) gives (2,2,0).
  EXPECT_EQ(line("Three")->positions, (std::vector<glm::vec3>{{1, 0, 0}, {2, 2, 0}, {3, 0, 0}}));

  GameObject* three = e->Find("Three");
  // Taken while the hint is active, because Find does not return hidden objects and line("Three")
  // would dereference null after SetActive(false).
  LineRenderer* threeLine = line("Three");
  three->transform().GetChild(1).SetPosition({5, 5, 0});
  // The new child comes last, so it extends the line at its end: local (0,-1,0) becomes (1,-1,0).
  e->CreateObject("d", three).transform().SetLocalPosition({0, -1, 0});
  e->Frame(1.0f / 60.0f);
  EXPECT_EQ(line("Three")->positions,
            (std::vector<glm::vec3>{{1, 0, 0}, {5, 5, 0}, {3, 0, 0}, {1, -1, 0}}));

  // A hidden hint draws nothing new.
  three->SetActive(false);
  three->transform().GetChild(0).SetPosition({9, 9, 0});
  e->Frame(1.0f / 60.0f);
  EXPECT_EQ(threeLine->GetPosition(0), glm::vec3(1, 0, 0));
}

// The first level's hint: on from the start, with a pencil running along it until a line is down.
TEST_F(BootstrapTest, HintShownAtStartRunsItsGuideAlongTheLine) {
  content.Write("scenes/7.json", R"({"objects":[
      {"name":"Level","components":[{"type":"GameManager","Pencil":{"ref":"pencil"}}]},
      {"name":"Pencil","id":"pencil"},
      {"name":"Plain","tag":"Hint","components":[{"type":"LineRenderer"},{"type":"HintScript"}],
       "children":[{"name":"a"},{"name":"b","position":[4,0,0]}]},
      {"name":"Shown","tag":"Hint","components":[{"type":"LineRenderer"},
         {"type":"HintScript","showAtStart":true,"guide":{"ref":"guide"},"guideSpeed":3,
          "guidePause":0.5}],
       "children":[{"name":"a","position":[0,1,0]},{"name":"Guide","id":"guide"},
                   {"name":"b","position":[4,1,0]},{"name":"c","position":[4,-2,0]}]}]})");
  Start("7");
  auto* level = e->FindObjectOfType<game::GameManager>();
  // The controller collects both hints, including the one that stays visible.
  ASSERT_EQ(level->hints.size(), 2u);
  EXPECT_EQ(e->Find("Plain"), nullptr) << "a plain hint waits for the hint button";
  GameObject* shown = e->Find("Shown");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetComponent<LineRenderer>()->positions,
            (std::vector<glm::vec3>{{0, 1, 0}, {4, 1, 0}, {4, -2, 0}}))
      << "the guide is no corner of the line";

  // Three units a second along a 7-unit line, then half a second at its end, then again.
  GameObject* guide = e->Find("Guide");
  // Adding 0.5 rounds to the nearest whole frame, so 0.9 s is 54 frames. Time adds up over the
  // calls, so their order matters: they end at 0.5, 1.5, 2.4 and 2.9 s.
  auto at = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) e->Frame(1.0f / 60.0f);
    return guide->transform().position();
  };
  // About 1.5 units along the first stretch; the bounds leave room for a few frames either way.
  const glm::vec3 first = at(0.5f);
  EXPECT_NEAR(first.y, 1.0f, 1e-4f);
  EXPECT_GT(first.x, 1.0f);
  EXPECT_LT(first.x, 2.5f);
  // 1.5 s makes 4.5 units: 4 to the corner, then about 0.5 down, so y is near 0.5.
  const glm::vec3 down = at(1.0f);
  EXPECT_NEAR(down.x, 4.0f, 1e-4f) << "round the corner";
  EXPECT_LT(down.y, 1.0f);
  EXPECT_GT(down.y, -2.0f);
  // The run takes 7 / 3, about 2.33 s, and the rest lasts until about 2.83 s, so 2.4 s falls
  // inside it. The comparison is exact, so the guide must stop on the last marker itself.
  EXPECT_EQ(at(0.9f), glm::vec3(4, -2, 0)) << "rests at the end";
  // At 2.9 s the second pass has just begun, with x near 0.2.
  EXPECT_LT(at(0.5f).x, 2.0f) << "and starts over";
  EXPECT_TRUE(guide->activeSelf());

  // The drawing pencil and the guide never show at once.
  level->pencil->SetActive(true);
  e->Frame(1.0f / 60.0f);
  EXPECT_FALSE(guide->activeSelf());
  level->pencil->SetActive(false);
  e->Frame(1.0f / 60.0f);
  EXPECT_TRUE(guide->activeSelf());

  // Once the first line is down the guide goes; the hint line stays.
  level->releases = 1;
  e->Frame(1.0f / 60.0f);
  EXPECT_FALSE(guide->activeSelf());
  EXPECT_TRUE(shown->activeSelf());
}

TEST_F(BootstrapTest, LevelCaptionKeepsBothBlanks) {
  content.Write(
      "scenes/12.json",
      R"({"objects":[{"name":"Caption","components":[{"type":"Text"},{"type":"LevelTextSet"}]}]})");
  Start("12");
  // The scene gives the Text component no text, so the whole caption comes from LevelTextSet, with
  // the scene name as its number.
  EXPECT_EQ(e->Find("Caption")->GetComponent<Text>()->text, "Level  12");
}

}  // namespace
