// Every way out of a level keeps a win that still waits for its result panel: level 1's shipped
// solution is won, then the level is left a second later, before the panel would have opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/ReplaySource.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "game/level/GameManager.h"
#include "game/level/LevelExit.h"
#include "game/ui/BackKey.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/FindObject.h"
#include "tests/support/QuietLog.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

class LevelExitTest : public ::testing::Test {
 protected:
  void TearDown() override {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }

  // Level 1 won by its solution with three stars, one second ago; the progress file is fresh.
  std::unique_ptr<testsupport::ContentEngine> WonASecondAgo() {
    auto e = std::make_unique<testsupport::ContentEngine>();
    e->SetStore(SqliteStore::Open(file_));
    e->PlayReplay(ReplaySource::FromFile(fs::path(INKFALL_CONTENT_DIR) / "solutions/1.replay"));
    e->LoadSceneNow("1");
    const Handle<game::GameManager> gm = e->FindObjectOfType<game::GameManager>();
    for (int f = 0; f < 60 * 60 && gm && !gm->outcome().completed; ++f) e->Frame(kFrame);
    EXPECT_TRUE(gm && gm->outcome().completed) << "the solution no longer wins";
    e->Seconds(1.0f);
    e->ScriptPointer();  // the replay is done: keys and clicks from the test from here on
    EXPECT_FALSE(e->store().HasKey("Star1")) << "the result is no longer pending a second later";
    return e;
  }

  static void Click(testsupport::ContentEngine& e, const std::string& path) {
    GameObject* button = testsupport::FindAtPath(e, path);
    ASSERT_NE(button, nullptr) << path;
    button->GetComponent<Button>()->Click();
  }

  testsupport::QuietLog quiet_;
  fs::path dir_ = testsupport::FreshTempDir("exit");
  fs::path file_ = dir_ / "progress.sqlite";
};

TEST_F(LevelExitTest, EveryWayOutKeepsAPendingWin) {
  using Leave = std::function<void(testsupport::ContentEngine&)>;
  const struct {
    const char* way;
    Leave leave;
    const char* to;  // the scene that follows; null where the game ends
    bool atOnce;     // stored by the action itself, before the frame that loads the scene
  } cases[] = {
      {"HUD Levels", [](auto& e) { Click(e, "LevelHUD/HUD/Levels"); }, "LevelMenu", true},
      {"HUD Next", [](auto& e) { Click(e, "LevelHUD/HUD/Next"); }, "2", true},
      {"HUD Restart", [](auto& e) { Click(e, "LevelHUD/HUD/Restart"); }, "1", true},
      {"panel Home", [](auto& e) { Click(e, "LevelHUD/HUD/LevelComplete/Home"); }, "MainMenu",
       true},
      {"panel Restart", [](auto& e) { Click(e, "LevelHUD/HUD/LevelComplete/Restart"); }, "1", true},
      {"panel Next", [](auto& e) { Click(e, "LevelHUD/HUD/LevelComplete/Next"); }, "2", true},
      {"paused, then Levels",
       [](auto& e) {
         Click(e, "LevelHUD/HUD/Pause");
         Click(e, "LevelHUD/HUD/PausePanel/Card/Levels");
       },
       "LevelMenu", true},
      {"paused, then Restart",
       [](auto& e) {
         Click(e, "LevelHUD/HUD/Pause");
         Click(e, "LevelHUD/HUD/PausePanel/Card/Restart");
       },
       "1", true},
      {"back step", [](auto& e) { e.template FindObjectOfType<game::BackKey>()->Back(); },
       "LevelMenu", true},
      {"LevelExit", [](auto& e) { game::LevelExit(e).To("LevelMenu"); }, "LevelMenu", true},
      {"Escape", [](auto& e) { e.Press(Key::Escape); }, "LevelMenu", false},
      // Ways the game does not route (an engine load, the window closed): the level's teardown.
      {"unrouted scene load", [](auto& e) { e.LoadSceneNow("LevelMenu"); }, "LevelMenu", false},
      {"game closed", [](auto&) {}, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    fs::remove_all(dir_);
    auto e = WonASecondAgo();
    c.leave(*e);
    if (c.atOnce) {
      EXPECT_EQ(e->store().GetInt("Star1"), 3);
      EXPECT_EQ(e->store().GetInt("2"), 1);
    }
    if (c.to) {
      e->Frame(kFrame);
      e->Frame(kFrame);
      EXPECT_EQ(e->activeSceneName(), c.to);
      EXPECT_EQ(e->store().GetInt("Star1"), 3);
      EXPECT_EQ(e->store().GetInt("2"), 1);
    }
    e.reset();
    const auto saved = SqliteStore::Open(file_);
    EXPECT_EQ(saved->GetInt("Star1"), 3);
    EXPECT_EQ(saved->GetInt("2"), 1);
  }
}

}  // namespace
