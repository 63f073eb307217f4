// The settings panel (sound and music on or off, kept in the store), the music loops, the
// pause (button, panel, the window going away) and the back step over all of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/settings/MusicPlayer.h"
#include "game/settings/SettingSwitch.h"
#include "game/water/WaterDrop.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/FindObject.h"
#include "tests/support/QuietLog.h"
#include "tests/support/RecordingAudio.h"
#include "tests/support/ScriptedPointer.h"

using namespace engine;

namespace {

class SettingsPauseTest : public ::testing::Test {
 protected:
  GameObject* At(const std::string& path) const { return testsupport::FindAtPath(e, path); }
  void Click(const std::string& path) {
    GameObject* o = At(path);
    ASSERT_TRUE(o) << path;
    o->GetComponent<Button>()->Click();
    e.Frame(testsupport::ContentEngine::kFrame);
  }
  // Level 1 with its taps running: a line across the view, then a second of water.
  void PouringLevel() {
    e.Open("1");
    e.Down({-3, -1});
    for (int i = 1; i <= 10; ++i) e.Move({-3.0f + 0.6f * i, -1.5f});
    e.Up();
    e.Seconds(1.0f);
  }
  std::vector<glm::vec3> Drops() const {
    std::vector<glm::vec3> at;
    for (auto* d : e.FindObjectsOfType<game::WaterDrop>()) at.push_back(d->transform().position());
    return at;
  }
  size_t Lines() const { return e.FindObjectOfType<game::GameManager>()->finishedLines.size(); }
  void Away() {
    e.pointer().next.push_back({InputEvent::Kind::Away});
    e.Frame(testsupport::ContentEngine::kFrame);
  }

  testsupport::QuietLog quiet;
  testsupport::ContentEngine e;
};

TEST_F(SettingsPauseTest, ThePauseButtonHoldsTheLevelUntilResumed) {
  auto& audio = e.RecordAudio();
  PouringLevel();
  const std::vector<glm::vec3> before = Drops();
  ASSERT_FALSE(before.empty());
  const size_t lines = Lines();

  e.Down({3.15f, 8.75f});  // the pause button, left of the restart button
  e.Up();
  ASSERT_TRUE(e.paused());
  EXPECT_TRUE(At("LevelHUD/HUD/PausePanel")->activeSelf());
  EXPECT_TRUE(audio.suspended);
  const std::vector<glm::vec3> held = Drops();
  const float time = e.time().time;
  e.Seconds(3.0f);
  e.Down({-3, 3});  // a stroke on the dim does nothing but resume
  e.Move({3, 3});
  EXPECT_EQ(Drops(), held);
  EXPECT_EQ(e.time().time, time);
  EXPECT_EQ(Lines(), lines);
  e.Up();
  EXPECT_FALSE(e.paused());
  EXPECT_FALSE(audio.suspended);
  EXPECT_FALSE(At("LevelHUD/HUD/PausePanel")->activeSelf());
  EXPECT_EQ(Lines(), lines);
  e.Seconds(0.5f);
  EXPECT_NE(Drops(), held);
}

TEST_F(SettingsPauseTest, TheWindowGoingAwayPausesEveryScreen) {
  for (const char* scene : {"1", "MainMenu", "LevelMenu"}) {
    SCOPED_TRACE(scene);
    e.Open(scene);
    e.Seconds(0.2f);
    Away();
    EXPECT_TRUE(e.paused());
    e.Seconds(1.0f);
    e.Down({0, -9});  // a tap low on the dim, away from every button
    e.Up();
    EXPECT_FALSE(e.paused());
    EXPECT_EQ(e.activeSceneName(), scene);
  }
}

// Back (Escape, a phone's back button, the browser's back) closes what is open first, topmost
// first, then goes one screen back.
TEST_F(SettingsPauseTest, BackClosesWhatIsOpenThenGoesBackAScreen) {
  const struct {
    const char* scene;
    std::vector<const char*> open;  // opened in this order
    const char* closed;             // what one back closes, or null
    const char* to;                 // the scene after it
  } cases[] = {
      {"1", {}, nullptr, "LevelMenu"},
      {"1", {"LevelHUD/HUD/PausePanel"}, "LevelHUD/HUD/PausePanel", "1"},
      {"1",
       {"LevelHUD/HUD/PausePanel", "LevelHUD/HUD/SettingsPanel"},
       "LevelHUD/HUD/SettingsPanel",
       "1"},
      {"LevelMenu", {}, nullptr, "MainMenu"},
      {"MainMenu", {"Menu/SettingsPanel"}, "Menu/SettingsPanel", "MainMenu"},
      {"MainMenu",
       {"PromotionPageCanvas/PromotionPage"},
       "PromotionPageCanvas/PromotionPage",
       "MainMenu"},
      {"MainMenu",
       {"Menu/ShopOpener/ShopPanel", "PromotionPageCanvas/PromotionPage"},
       "PromotionPageCanvas/PromotionPage",
       "MainMenu"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.closed ? std::string(" ") + c.closed : ""));
    e.Open(c.scene);
    for (const char* path : c.open) {
      ASSERT_TRUE(At(path)) << path;
      At(path)->SetActive(true);
    }
    if (!c.open.empty() && std::string(c.open[0]).find("Pause") != std::string::npos)
      e.SetPaused(true);
    e.Frame(testsupport::ContentEngine::kFrame);
    e.Press(Key::Escape);
    e.Frame(testsupport::ContentEngine::kFrame);
    EXPECT_EQ(e.activeSceneName(), c.to);
    EXPECT_FALSE(e.quitRequested());
    if (c.closed) {
      EXPECT_FALSE(At(c.closed)->activeSelf());
      for (const char* path : c.open) {
        if (std::string(path) != c.closed) {
          EXPECT_TRUE(At(path)->activeSelf()) << path;
        }
      }
    }
    // Closing the pause panel resumes; the settings over it keep the pause.
    EXPECT_EQ(e.paused(), c.closed && std::string(c.closed).find("Settings") != std::string::npos &&
                              c.open.size() == 2);
  }
  e.Open("MainMenu");
  e.Press(Key::Escape);
  EXPECT_TRUE(e.quitRequested());
}

TEST_F(SettingsPauseTest, SoundAndMusicSwitchesAreKeptAndHeard) {
  auto& audio = e.RecordAudio();
  e.Open("MainMenu");
  Click("Menu/Settings");
  ASSERT_TRUE(At("Menu/SettingsPanel")->activeSelf());
  const auto before = e.store().All();

  auto* player = e.Instance<game::MusicPlayer>();
  ASSERT_TRUE(player);
  auto* music = player->GetComponent<AudioSource>();
  ASSERT_TRUE(music->IsPlaying());
  EXPECT_NE(music->clip->path().find("music_menu"), std::string::npos);

  Click("Menu/SettingsPanel/Card/Sound");
  Click("Menu/SettingsPanel/Card/Music");
  EXPECT_EQ(At("Menu/SettingsPanel/Card/Sound/State")->GetComponent<Text>()->text, "Off");
  EXPECT_EQ(At("Menu/SettingsPanel/Card/Music/State")->GetComponent<Text>()->text, "Off");
  auto after = e.store().All();
  EXPECT_EQ(after["SoundOff"], 1);
  EXPECT_EQ(after["MusicOff"], 1);
  after.erase("SoundOff");
  after.erase("MusicOff");
  EXPECT_EQ(after, before) << "no other key changes";
  EXPECT_TRUE(music->IsPlaying()) << "a muted loop plays on silently";

  // Muted: no click, no one-shot; the loop's voice is at volume 0.
  const size_t played = audio.played.size();
  Click("Menu/SettingsPanel/Close");
  EXPECT_FALSE(At("Menu/SettingsPanel")->activeSelf());
  EXPECT_EQ(audio.played.size(), played);

  // The grid keeps the menu's loop going; a level changes it.
  Click("Menu/Play");
  e.Frame(testsupport::ContentEngine::kFrame);
  ASSERT_EQ(e.activeSceneName(), "LevelMenu");
  EXPECT_EQ(e.Instance<game::MusicPlayer>(), player);
  EXPECT_EQ(audio.played.size(), played);
  e.Open("1");
  EXPECT_NE(player->track()->path().find("music_level"), std::string::npos);
  EXPECT_EQ(audio.volumes.rbegin()->second, 0.0f);

  // Switched on again from the level's settings, the loop is heard at once.
  Click("LevelHUD/HUD/SettingsPanel/Card/Music");
  EXPECT_GT(audio.volumes.rbegin()->second, 0.0f);
  EXPECT_EQ(e.store().GetInt("MusicOff"), 0);
}

// A new run reads the choices from the store before the first sound.
TEST_F(SettingsPauseTest, AStoredChoiceHoldsFromTheFirstFrame) {
  auto& audio = e.RecordAudio();
  e.store().SetInt("SoundOff", 1);
  e.Open("MainMenu");
  EXPECT_FALSE(e.audioMix().effects);
  EXPECT_TRUE(e.audioMix().music);
  const size_t played = audio.played.size();
  Click("Menu/Settings");
  EXPECT_EQ(audio.played.size(), played) << "no click sound";
  EXPECT_EQ(At("Menu/SettingsPanel/Card/Sound/State")->GetComponent<Text>()->text, "Off");
  EXPECT_EQ(At("Menu/SettingsPanel/Card/Music/State")->GetComponent<Text>()->text, "On");
}

}  // namespace
