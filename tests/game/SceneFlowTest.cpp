// The whole game around the levels on the shipped content: every menu and level button, the
// back key one screen at a time, and a new player's first visit replayed from the first scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/ReplaySource.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/skins/PlantSkin.h"
#include "game/ui/BackKey.h"
#include "game/ui/LevelCaption.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/FindObject.h"
#include "tests/support/QuietLog.h"
#include "tests/support/ScriptedPointer.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SceneFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    e = std::make_unique<testsupport::ContentEngine>();
    keys = &e->pointer();
  }
  void Open(const std::string& scene) { e->Open(scene); }
  // The object at a slash path from a root, shown or not.
  GameObject* At(const std::string& path) const { return testsupport::FindAtPath(*e, path); }
  void After(int frames) {
    for (int i = 0; i < frames; ++i) e->Frame(kFrame);
  }
  void Press(Key key) {
    e->Press(key);
    e->Frame(kFrame);
  }
  testsupport::QuietLog quiet;
  std::unique_ptr<testsupport::ContentEngine> e;
  testsupport::ScriptedPointer* keys = nullptr;
};

TEST_F(SceneFlowTest, EveryButtonLeadsWhereItSays) {
  const struct {
    const char* scene;
    const char* button;
    const char* to;
  } cases[] = {
      {"MainMenu", "Menu/Play", "LevelMenu"},
      {"LevelMenu", "Grid UI/Home", "MainMenu"},
      {"LevelMenu", "Grid UI/Pages/Grid/1", "1"},
      {"1", "LevelHUD/HUD/Levels", "LevelMenu"},
      {"1", "LevelHUD/HUD/Restart", "1"},
      {"1", "LevelHUD/HUD/PausePanel/Card/Levels", "LevelMenu"},
      {"1", "LevelHUD/HUD/PausePanel/Card/Restart", "1"},
      {"3", "LevelHUD/HUD/LevelComplete/Home", "MainMenu"},
      {"3", "LevelHUD/HUD/LevelComplete/Restart", "3"},
      {"3", "LevelHUD/HUD/LevelComplete/Next", "4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + ": " + c.button);
    SetUp();
    Open(c.scene);
    GameObject* button = At(c.button);
    ASSERT_TRUE(button);
    button->GetComponent<Button>()->Click();
    After(2);
    EXPECT_EQ(e->activeSceneName(), c.to);
  }
}

// The shop in the menu opens and closes in place.
TEST_F(SceneFlowTest, ShopOpensAndClosesInTheMenu) {
  Open("MainMenu");
  GameObject* shop = At("Menu/ShopOpener/ShopPanel");
  At("Menu/Shop")->GetComponent<Button>()->Click();
  EXPECT_TRUE(shop->activeSelf());
  At("Menu/ShopOpener/ShopPanel/Close")->GetComponent<Button>()->Click();
  EXPECT_FALSE(shop->activeSelf());
  EXPECT_EQ(e->activeSceneName(), "MainMenu");
}

// Escape (a phone's back button) goes back one screen: level, grid, menu, and the menu ends
// the game; an open shop closes first.
TEST_F(SceneFlowTest, BackGoesOneScreenAtATime) {
  Open("2");
  Press(Key::Escape);
  EXPECT_EQ(e->activeSceneName(), "LevelMenu");
  Press(Key::Escape);
  EXPECT_EQ(e->activeSceneName(), "MainMenu");
  At("Menu/Shop")->GetComponent<Button>()->Click();
  Press(Key::Escape);
  EXPECT_FALSE(At("Menu/ShopOpener/ShopPanel")->activeSelf());
  EXPECT_FALSE(e->quitRequested());
  Press(Key::Escape);
  EXPECT_TRUE(e->quitRequested());
}

// Leaving right after a win, before the stars are written, writes them on the way out.
TEST_F(SceneFlowTest, BackAfterAWinKeepsTheStars) {
  Open("5");
  auto* gm = e->FindObjectOfType<game::GameManager>();
  gm->outcome().completed = true;
  gm->Invoke("LevelCompUIShow", 4.0f);
  Press(Key::Escape);
  EXPECT_EQ(e->activeSceneName(), "LevelMenu");
  EXPECT_EQ(e->store().GetInt("6"), 1);
  EXPECT_TRUE(e->store().HasKey("Star5"));
}

// What every level of the build list carries from the shared HUD: its caption, the plant and
// the keys.
TEST_F(SceneFlowTest, EveryLevelHasTheGameAroundIt) {
  int levels = 0;
  for (const std::string& scene : e->buildList()) {
    if (scene.empty() || scene.find_first_not_of("0123456789") != std::string::npos) continue;
    SCOPED_TRACE(scene);
    ++levels;
    Open(scene);
    auto* caption = e->FindObjectOfType<game::LevelCaption>();
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->GetComponent<Text>()->text, "Level  " + scene);
    auto* plant = e->FindObjectOfType<game::PlantSkin>();
    ASSERT_TRUE(plant);
    EXPECT_EQ(plant->gameObject().GetComponentsInChildren<Collider2D>().size(), 0u)
        << "a picture only";
    auto* back = e->FindObjectOfType<game::BackKey>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Scene, "LevelMenu");
  }
  EXPECT_GE(levels, 8);
}

// The replay of tools/flowgen: menu, shop (pencil 3, plant 2, water colour 4), grid, level 1 won,
// next, level 2 drawn with the new skins, back to the grid and the menu, play, the grid again.
TEST_F(SceneFlowTest, NewPlayersFirstVisit) {
  auto replay = ReplaySource::FromFile(std::string(INKFALL_TEST_DIR) + "/smoke/new_player.replay");
  e->PlayReplay(std::move(replay));
  // From the main menu, where the start-up scene hands over (its own tests cover the splash).
  e->LoadSceneNow("MainMenu");
  EXPECT_EQ(e->activeSceneName(), "MainMenu");
  int frame = 0;
  auto runTo = [&](int last) {
    for (; frame <= last; ++frame) e->Frame(kFrame);
  };
  runTo(400);
  EXPECT_EQ(e->activeSceneName(), "LevelMenu");
  EXPECT_EQ(e->store().GetInt("Pencil"), 3);
  EXPECT_EQ(e->store().GetInt("Water"), 4);
  EXPECT_EQ(e->store().GetInt("Plant"), 2);
  runTo(1450);
  ASSERT_EQ(e->activeSceneName(), "2");
  EXPECT_EQ(e->store().GetInt("Star1"), 3);
  EXPECT_EQ(At("LevelHUD/Pencil/PencilSprite")->GetComponent<SpriteRenderer>()->sprite->AssetName(),
            "pencil_3");
  EXPECT_EQ(At("LevelHUD/Plant")->GetComponent<SpriteRenderer>()->sprite->AssetName(), "plant_2");
  runTo(1620);
  int drops = 0, tinted = 0;
  const uint32_t violet = 0xa36cffffu;  // water colour 4, as the drop template lists it
  for (GameObject* drop : e->FindGameObjectsWithTag("DynamicParticle")) {
    ++drops;
    tinted += drop->GetComponent<SpriteRenderer>()->color.ToRGBA8() == violet;
  }
  EXPECT_GT(drops, 10) << "the taps pour in level 2";
  EXPECT_EQ(tinted, drops) << "every drop in the chosen colour";
  runTo(1830);
  EXPECT_EQ(e->activeSceneName(), "LevelMenu");
  GameObject* grid = At("Grid UI/Pages/Grid");
  ASSERT_TRUE(grid);
  const auto open = [&](size_t i) {
    return grid->children()[i]->GetComponent<Button>()->enabled();
  };
  EXPECT_TRUE(open(0));
  EXPECT_TRUE(open(1));
  int stars = 0;
  for (const auto& s : grid->children()[0]->children()[1]->children()) stars += s->activeSelf();
  EXPECT_EQ(stars, 3) << "level 1's stars";
}

}  // namespace
