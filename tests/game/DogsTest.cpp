// Dog heads and target areas in a small dog level "2": which segments count, the one-second
// rest of a target area, the level-complete check after each success, sad dogs at ink-out,
// the missing-count warning, and the one success-sound player of a run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/Vocabulary.h"
#include "game/dogs/StarCollectSound.h"
#include "game/dogs/TargetArea.h"
#include "game/dogs/WaitingDog.h"
#include "game/level/DogsDataAsset.h"
#include "game/level/GameManager.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/QuietLog.h"
#include "tests/support/RecordingAudio.h"

using namespace engine;
using game::GameManager;
using game::WaitingDog;

namespace {

Json Head(const std::string& name, float x) {
  return {{"name", name},
          {"tag", "Food"},
          {"position", {x, 0}},
          {"components",
           {{{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {1, 1}}},
            {{"type", "Animator"}, {"states", {{{"name", "idle"}}}}},
            {{"type", "NewDogHead"},
             {"DogHeadAnimation", {{"ref", name}, {"component", "Animator"}}},
             {"DogTouchParticleEffect", "DogTouchEffect"}}}},
          {"id", name}};
}

// Two heads on the left, a target area of 2 x 2 on the right, the success-sound player with
// `clip`, and the level controller.
Json DogLevel(const std::string& clip = "star") {
  return {
      {"objects",
       {{{"name", "Main Camera"}, {"tag", "MainCamera"}, {"components", {{{"type", "Camera"}}}}},
        Head("HeadA", -3),
        Head("HeadB", -6),
        {{"name", "Bowl"},
         {"tag", "Food"},
         {"position", {3, 0}},
         {"components",
          {{{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {2, 2}}},
           {{"type", "LinesRectagle"}}}}},
        {{"name", "StarSound"},
         {"id", "sound"},
         {"components",
          {{{"type", "AudioSource"}, {"playOnAwake", false}},
           {{"type", "StarCollectSound"},
            {"audioSource", {{"ref", "sound"}, {"component", "AudioSource"}}},
            {"audioClip", clip}}}}},
        {{"name", "Level"}, {"components", {{{"type", "GameManager"}}}}}}}};
}

class DogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sounds = &engine.RecordAudio();
    Load("2", 2);
    Log::Clear();
  }
  void Load(const std::string& scene, int needed, const std::string& clip = "star") {
    engine.LoadSceneJson(DogLevel(clip), scene, "dogs-fixture");
    data = std::make_shared<game::DogsDataAsset>();
    data->successesByLevel = {1, needed, 1};
    gm = engine.FindObjectOfType<GameManager>();
    gm->dogsData = data;
    Frame();
  }

  void Frame() { engine.Frame(1.0f / 60.0f); }
  void Seconds(float s) { engine.Seconds(s); }
  // A line root with a body (no gravity) and one segment per offset, carrying `tag`.
  Rigidbody2D& Line(const std::string& tag, glm::vec2 at, glm::vec2 velocity,
                    const std::vector<glm::vec2>& offsets) {
    GameObject& root = engine.CreateObject("Line");
    root.transform().SetPosition(glm::vec3(at, 0));
    for (glm::vec2 o : offsets) {
      GameObject& segment = engine.CreateObject("Collider", &root);
      segment.SetTag(tag);
      segment.transform().SetLocalPosition(glm::vec3(o, 0));
      segment.AddComponent<CircleCollider2D>().SetRadius(0.1f);
    }
    auto& body = root.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0);
    body.SetVelocity(velocity);
    return body;
  }
  WaitingDog& Head(const char* name) { return *engine.Find(name)->GetComponent<WaitingDog>(); }
  Animator& Anim(const char* name) { return *engine.Find(name)->GetComponent<Animator>(); }
  int Effects() {
    int n = 0;
    engine.ForEachObject([&](GameObject& o) { n += o.name() == "DogTouchEffect" ? 1 : 0; });
    return n;
  }
  GameObject& Bowl() { return *engine.Find("Bowl"); }

  testsupport::QuietLog quiet;
  testsupport::ContentEngine engine;
  testsupport::RecordingAudio* sounds = nullptr;
  GameManager* gm = nullptr;
  std::shared_ptr<game::DogsDataAsset> data;
};

TEST_F(DogsTest, AHeadCountsOneLineWithItsTagOnce) {
  // A line of another tag runs through the head: nothing happens.
  Line("Ink", {-3, 3}, {0, -8}, {{0, 0}, {0, 0.4f}});
  Seconds(1);
  EXPECT_EQ(gm->outcome().dogSuccesses, 0);
  EXPECT_EQ(Head("HeadA").waiting, 1);
  EXPECT_FALSE(Anim("HeadA").GetBool("Levelcomplete"));
  EXPECT_TRUE(sounds->played.empty());

  // Two segments of a food line pass one after the other: one success.
  Line("Food", {-3, 3}, {0, -8}, {{0, 0}, {0, 0.6f}});
  Seconds(1);
  EXPECT_EQ(gm->outcome().dogSuccesses, 1);
  EXPECT_EQ(Head("HeadA").waiting, 0);
  EXPECT_TRUE(Anim("HeadA").GetBool("Levelcomplete"));
  EXPECT_EQ(Effects(), 1);
  ASSERT_EQ(sounds->played.size(), 1u);
  EXPECT_NE(sounds->played[0].find("star"), std::string::npos);
  EXPECT_FALSE(gm->outcome().completed);  // level "2" needs two

  // The other head reached too: the second success wins.
  Line("Food", {-6, 3}, {0, -8}, {{0, 0}});
  Seconds(1);
  EXPECT_EQ(gm->outcome().dogSuccesses, 2);
  EXPECT_TRUE(gm->outcome().completed);
  EXPECT_TRUE(gm->IsInvoking("LevelCompUIShow"));
}

TEST_F(DogsTest, ATargetAreaCountsOnlyALineThatStaysASecond) {
  EXPECT_EQ(Bowl().tag(), "Untagged");
  EXPECT_EQ(Bowl().GetComponent<game::TargetArea>()->areaTag, "Food");

  // In and out again within the second.
  Line("Food", {0, 0}, {10, 0}, {{0, 0}});
  Seconds(2);
  EXPECT_TRUE(Log::Contains("TEST"));
  EXPECT_EQ(glm::vec2(Head("HeadA").targetAreaPosition), glm::vec2(3, 0)) << "entered";
  EXPECT_FALSE(Log::Contains("ENTYER"));
  EXPECT_FALSE(Bowl().GetComponent<game::TargetArea>()->IsInvoking(game::Calls::CountSuccess));
  EXPECT_EQ(gm->outcome().dogSuccesses, 0);
  EXPECT_TRUE(sounds->played.empty());
  EXPECT_EQ(Bowl().tag(), "Untagged");
  EXPECT_FALSE(Bowl().GetComponent<game::TargetArea>()->lineInside);
}

TEST_F(DogsTest, ThreeSegmentsEnteringTogetherCountThreeTimesAndWinOnTheWay) {
  const size_t pending = engine.scheduler().PendingCalls();
  Line("Food", {3, 0}, {0, 0}, {{-0.6f, 0}, {0, 0}, {0.6f, 0}});
  Frame();
  EXPECT_EQ(Log::Count("TEST"), 3);
  game::TargetArea& area = *Bowl().GetComponent<game::TargetArea>();
  EXPECT_TRUE(area.lineInside);
  EXPECT_TRUE(area.IsInvoking(game::Calls::CountSuccess));
  EXPECT_EQ(engine.scheduler().PendingCalls(), pending + 3) << "each entering segment waits";
  Seconds(0.9f);
  EXPECT_EQ(gm->outcome().dogSuccesses, 0);
  Seconds(0.2f);
  EXPECT_EQ(Log::Count("ENTYER"), 3);
  EXPECT_EQ(Log::Count("CALLED"), 3);
  EXPECT_FALSE(area.IsInvoking(game::Calls::CountSuccess)) << "all three waits ran";
  EXPECT_EQ(gm->outcome().dogSuccesses, 3);
  // The count passed 2 on the way: the level needing 2 is won.
  EXPECT_TRUE(gm->outcome().completed);
  EXPECT_EQ(Bowl().tag(), "Food");
  EXPECT_EQ(sounds->played.size(), 3u);
  // The area's success is shown at the area, on the scene's first head, which still waits.
  EXPECT_TRUE(Anim("HeadA").GetBool("Levelcomplete"));
  EXPECT_EQ(Head("HeadA").waiting, 1);
  EXPECT_EQ(glm::vec2(Head("HeadA").targetAreaPosition), glm::vec2(3, 0));
  EXPECT_EQ(Effects(), 3);
}

TEST_F(DogsTest, ATargetSuccessAndADirectTouchOfTheSameHeadBothCount) {
  data->successesByLevel = {1, 5, 1};
  Line("Food", {3, 0}, {0, 0}, {{0, 0}});
  Seconds(1.2f);
  EXPECT_EQ(gm->outcome().dogSuccesses, 1);
  Line("Food", {-3, 3}, {0, -8}, {{0, 0}});
  Seconds(1);
  EXPECT_EQ(gm->outcome().dogSuccesses, 2);
  EXPECT_EQ(Head("HeadA").waiting, 0);
}

TEST_F(DogsTest, InkOutMakesTheWaitingHeadsSadUnlessTheCountIsReached) {
  ASSERT_TRUE(gm->onInkOut);  // wired by the heads
  Line("Food", {-3, 3}, {0, -8}, {{0, 0}});
  Seconds(1);
  ASSERT_EQ(gm->outcome().dogSuccesses, 1);
  gm->onInkOut(*gm);
  EXPECT_FALSE(Anim("HeadA").GetBool("loss"));  // reached: stays happy
  EXPECT_TRUE(Anim("HeadB").GetBool("loss"));

  // A level whose count was already reached leaves every head as it is.
  Load("2", 1);
  Line("Food", {-3, 3}, {0, -8}, {{0, 0}});
  Seconds(1);
  ASSERT_TRUE(gm->outcome().completed);
  gm->onInkOut(*gm);
  EXPECT_FALSE(Anim("HeadA").GetBool("loss"));
  EXPECT_FALSE(Anim("HeadB").GetBool("loss"));
}

TEST_F(DogsTest, WithoutACountForTheSceneNothingIsDecidedAndOneWarningNamesIt) {
  struct Case {
    const char* scene;
    bool withData;
  };
  // Level "7" has no entry, "Park" is no level number, and the last has no DogsData.
  for (const Case c : {Case{"7", true}, Case{"Park", true}, Case{"2", false}}) {
    SCOPED_TRACE(c.scene);
    Load(c.scene, 1);
    if (!c.withData) gm->dogsData = nullptr;
    Log::Clear();
    Line("Food", {-3, 3}, {0, -8}, {{0, 0}});
    Seconds(1);
    gm->onInkOut(*gm);
    gm->onInkOut(*gm);
    EXPECT_EQ(gm->outcome().dogSuccesses, 1);
    EXPECT_FALSE(gm->outcome().completed);
    EXPECT_FALSE(Anim("HeadB").GetBool("loss"));
    int warnings = 0;
    for (const LogLine& line : Log::Lines())
      if (line.level == LogLevel::Warning) {
        ++warnings;
        EXPECT_NE(line.text.find(std::string("\"") + c.scene + "\""), std::string::npos)
            << line.text;
      }
    EXPECT_EQ(warnings, 1);
  }
}

TEST_F(DogsTest, TheFirstSoundPlayerServesTheNextLevel) {
  game::StarCollectSound* first = game::StarCollectSound::Instance(engine);
  ASSERT_NE(first, nullptr);
  Load("3", 1, "chime");  // this level's own player would play another clip
  Frame();
  EXPECT_EQ(game::StarCollectSound::Instance(engine), first);
  EXPECT_EQ(engine.FindObjectsOfType<game::StarCollectSound>().size(), 1u);
  Line("Food", {-3, 3}, {0, -8}, {{0, 0}});
  Seconds(1);
  ASSERT_TRUE(gm->outcome().completed);
  ASSERT_EQ(sounds->played.size(), 1u);
  EXPECT_NE(sounds->played[0].find("star"), std::string::npos);
}

}  // namespace
