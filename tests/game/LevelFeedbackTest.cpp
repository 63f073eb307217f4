// What the HUD tells a player whose try went wrong, on the real first level: the stuck hint and
// the pulsing restart button once the water can no longer reach the glass (and never during a
// winning run), the "Try again" card before a lost-water reload, the "Out of ink" flash, the
// star tip on a result short of three stars and the closing panel after the last level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/LoadContext.h"
#include "engine/input/ReplaySource.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/store/Store.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/level/LevelFeedback.h"
#include "game/water/WaterDrop.h"
#include "game/water/WaterTap.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/PackLevels.h"
#include "tests/support/QuietLog.h"

namespace {

namespace fs = std::filesystem;
using engine::InputEvent;
const fs::path kContent = INKFALL_CONTENT_DIR;
constexpr float kFrame = 1.0f / 60.0f;

class LevelFeedbackTest : public testing::Test {
 protected:
  void Open(const std::string& level) {
    e.ScriptPointer();
    e.LoadSceneNow(level);
    gm = e.FindObjectOfType<game::GameManager>();
    feedback = e.FindObjectOfType<game::LevelFeedback>();
    ASSERT_TRUE(gm);
    ASSERT_TRUE(feedback);
  }
  void Input(InputEvent::Kind kind, glm::vec2 world) { e.Pointer(kind, world); }
  // A straight stroke at an unhurried pace.
  void Draw(glm::vec2 a, glm::vec2 b) {
    Input(InputEvent::Kind::Down, a);
    for (int i = 1; i <= 20; ++i)
      Input(InputEvent::Kind::Move, a + (b - a) * (static_cast<float>(i) / 20.0f));
    Input(InputEvent::Kind::Up, b);
  }
  bool TapsOpen() {
    for (const auto& tap : gm->taps)
      if (tap && tap->GetComponent<game::WaterTap>()->enabled()) return true;
    return false;
  }
  engine::GameObject& Make(const std::string& json) {
    return e.InstantiateJson(engine::Json::parse(json), "test", nullptr);
  }

  testsupport::QuietLog quiet;
  testsupport::ContentEngine e;
  engine::Handle<game::GameManager> gm;
  engine::Handle<game::LevelFeedback> feedback;
};

TEST_F(LevelFeedbackTest, AWinningRunNeverLooksStuck) {
  auto replay = engine::ReplaySource::FromFile(kContent / "solutions" / "1.replay");
  e.PlayReplay(std::move(replay));
  e.LoadSceneNow("1");
  gm = e.FindObjectOfType<game::GameManager>();
  feedback = e.FindObjectOfType<game::LevelFeedback>();
  ASSERT_TRUE(feedback);
  for (int f = 0; f < 60 * 20 && !gm->resultPanel->activeSelf(); ++f) {
    e.Frame(kFrame);
    ASSERT_FALSE(feedback->stuck()) << "frame " << f;
    ASSERT_FALSE(feedback->StuckHint->activeSelf());
    ASSERT_FALSE(feedback->TryAgain->activeSelf());
  }
  EXPECT_TRUE(gm->outcome().completed);
  EXPECT_TRUE(gm->resultPanel->activeSelf());
  EXPECT_FALSE(feedback->closingShown()) << "level 1 is not the last";
  EXPECT_TRUE(feedback->NextButton->activeSelf());
}

// Water resting in a tray under the tap, water that shivers there without getting anywhere, and
// water boiled away on a hot plate: all leave the level unwinnable once the taps close, the
// first two only after three still seconds.
TEST_F(LevelFeedbackTest, StuckFiresOnlyOnceNoWaterCanMoveOn) {
  // Tipped a little: on a dead level floor a stream straight from above stacks its drops into
  // a column that keeps wobbling and never settles.
  const char* tray =
      R"({"name":"Tray","position":[-2.6,0.4,0],"rotation":3,"children":[
            {"name":"Floor","components":[{"type":"BoxCollider2D","size":[2.4,0.2]}]},
            {"name":"Left","position":[-1.2,0.6,0],"components":[{"type":"BoxCollider2D","size":[0.2,1.4]}]},
            {"name":"Right","position":[1.2,0.6,0],"components":[{"type":"BoxCollider2D","size":[0.2,1.4]}]}]})";
  struct Case {
    const char* what;
    const char* catcher;
    float firesAfterClosing;  // at the soonest
    bool shiver = false;      // every drop jolted to and fro at each frame, as a packed pile does
  } cases[] = {
      {"water at rest in a tray", tray, game::LevelFeedback::kStillTime},
      {"water shivering in a tray", tray, game::LevelFeedback::kStillTime, true},
      {"water boiled away",
       R"({"name":"Plate","tag":"Hot","position":[-2.6,0.4,0],"components":[{"type":"BoxCollider2D","size":[2.4,0.2]}]})",
       0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open("1");
    Make(c.catcher);
    Draw({2.0f, 0.5f}, {3.5f, 0.5f});  // any line opens the taps
    const engine::GameObject* restart = feedback->RestartButton.get();
    ASSERT_NE(restart, nullptr);
    const glm::vec3 rest = restart->transform().localScale();
    while (TapsOpen()) {
      e.Frame(kFrame);
      ASSERT_FALSE(feedback->stuck()) << "the taps still pour";
    }
    const float closed = e.time().time;
    for (int f = 0; f < 60 * 8 && !feedback->stuck(); ++f) {
      if (c.shiver)
        for (game::WaterDrop* drop : e.FindObjectsOfType<game::WaterDrop>()) {
          auto* body = drop->GetComponent<engine::Rigidbody2D>();
          body->SetVelocity(body->velocity() + glm::vec2(0.4f, 0.3f) * (f % 2 ? 1.0f : -1.0f));
        }
      e.Frame(kFrame);
    }
    ASSERT_TRUE(feedback->stuck());
    EXPECT_GE(e.time().time - closed, c.firesAfterClosing);
    EXPECT_LT(e.time().time - closed, c.firesAfterClosing + 5.0f) << "a settling pile is no motion";
    e.RunFrames(10);
    EXPECT_TRUE(feedback->StuckHint->activeSelf());
    EXPECT_FALSE(gm->outcome().completed);
    bool pulsed = false;
    for (int f = 0; f < 40; ++f, e.Frame(kFrame))
      pulsed = pulsed || restart->transform().localScale().x > rest.x * 1.05f;
    EXPECT_TRUE(pulsed) << "the restart button pulses";
  }
}

TEST_F(LevelFeedbackTest, LostWaterShowsTryAgainBeforeTheReload) {
  Open("1");
  // Under the tap but pointing off the screen's left edge: every drop runs away.
  Draw({-1.6f, 1.2f}, {-5.3f, -0.4f});
  bool card = false;
  for (int f = 0; f < 60 * 20 && gm; ++f) {
    if (gm->outcome().lostWater >= 30) {
      e.Frame(kFrame);
      if (!gm) break;
      card = card || feedback->TryAgain->activeSelf();
      ASSERT_FALSE(feedback->stuck()) << "a reload is on its way: no stuck hint over it";
    } else {
      e.Frame(kFrame);
    }
  }
  EXPECT_TRUE(card) << "lost water " << (gm ? gm->outcome().lostWater : -1);
  EXPECT_FALSE(gm) << "the level was loaded again";
}

TEST_F(LevelFeedbackTest, AnEmptyGaugeFlashesOutOfInk) {
  Open("1");
  engine::Text* inkOut = feedback->InkOut.get();
  ASSERT_NE(inkOut, nullptr);
  EXPECT_EQ(inkOut->text, "Out of ink");
  EXPECT_FALSE(inkOut->gameObject().activeSelf());
  gm->inkGauge->SetValue(0.02f);  // less than one unit left
  Draw({1.0f, 1.0f}, {4.0f, 1.0f});
  EXPECT_EQ(gm->inkGauge->value(), 0.0f);
  EXPECT_TRUE(inkOut->gameObject().activeSelf());
  e.RunFrames(static_cast<int>(game::LevelFeedback::kInkOutFlash * 60) + 5);
  EXPECT_FALSE(inkOut->gameObject().activeSelf()) << "a flash, not a banner";
  // Trying to draw on the empty gauge tells it again.
  Input(InputEvent::Kind::Down, {1.0f, 3.0f});
  e.Frame(kFrame);
  EXPECT_TRUE(inkOut->gameObject().activeSelf());
}

TEST_F(LevelFeedbackTest, AResultShortOfThreeStarsSaysWhatTheyCost) {
  for (const auto& [ink, tip] : {std::pair{0.9f, false}, {0.6f, true}, {0.3f, true}}) {
    SCOPED_TRACE(testing::Message() << "ink left " << ink);
    Open("1");
    EXPECT_FALSE(feedback->StarTip->activeSelf());
    gm->inkGauge->SetValue(ink);
    gm->ShowResult();
    e.Frame(kFrame);
    EXPECT_EQ(feedback->StarTip->activeInHierarchy(), tip) << gm->outcome().stars << " stars";
  }
}

// Whatever kind of level closes the pack: a water or a dog level.
TEST_F(LevelFeedbackTest, TheLastLevelsResultClosesThePackInsteadOfANextButton) {
  const std::string dog = testsupport::FirstDogLevel();
  ASSERT_FALSE(dog.empty());
  for (const auto& [level, last] :
       {std::pair{std::string("1"), false}, std::pair{std::string("1"), true},
        std::pair{dog, false}, std::pair{dog, true}}) {
    SCOPED_TRACE("level " + level + (last ? ", the last level" : ", a level with one after it"));
    Open(level);
    e.SetBuildList(last ? std::vector<std::string>{"MainMenu", level}
                        : std::vector<std::string>{"MainMenu", level, "next"});
    gm->inkGauge->SetValue(0.9f);
    gm->ShowResult();
    e.Frame(kFrame);
    EXPECT_EQ(feedback->closingShown(), last);
    EXPECT_EQ(feedback->Closing->activeInHierarchy(), last);
    EXPECT_EQ(feedback->NextButton->activeSelf(), !last);
  }
}

}  // namespace
