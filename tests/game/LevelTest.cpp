// The level controller's rules around the strokes: set-up, the release at the first finished
// line, and win, loss and stars with their timings, in a level scene "3" on disk so that
// reloads really load it again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/store/Store.h"
#include "engine/ui/Slider.h"
#include "game/level/DogsDataAsset.h"
#include "game/level/GameManager.h"
#include "game/water/WaterTap.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/QuietLog.h"
#include "tests/support/RecordingAudio.h"
#include "tests/support/TempDir.h"

using namespace engine;
using game::GameManager;
namespace fs = std::filesystem;

namespace {

Json Body(const char* type = "Dynamic") { return {{"type", "Rigidbody2D"}, {"bodyType", type}}; }
Json Box() { return {{"type", "BoxCollider2D"}, {"size", {1, 1}}}; }

// A level with the given glasses and taps, a crate, two hints (one switched off), the HUD and
// the result panel (its child 0 switched off, so that a touch of it would show).
Json Level(int glasses, int taps, Json extra = Json::array()) {
  Json objects = Json::array();
  // Nothing here plays by itself, so a sound or an effect in a test comes from the celebration.
  // Plain has no particle system and stands between the two that have one: the celebration has to
  // get past it to reach Sparkles.
  objects.push_back(
      {{"name", "Main Camera"},
       {"tag", "MainCamera"},
       {"components", {{{"type", "Camera"}}, {{"type", "AudioSource"}, {"playOnAwake", false}}}},
       {"children",
        {{{"name", "Confetti"},
          {"components", {{{"type", "ParticleSystem"}, {"playOnAwake", false}}}}},
         {{"name", "Plain"}},
         {{"name", "Sparkles"},
          {"components", {{{"type", "ParticleSystem"}, {"playOnAwake", false}}}}}}}});
  objects.push_back(
      {{"name", "DragArea"},
       {"components", {{{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {8, 8}}}}}});
  // Two units apart: glass 0 at x -3, glass 1 at x -1. A fourth glass would land at x 3, inside
  // the crate.
  for (int i = 0; i < glasses; ++i)
    objects.push_back({{"name", "Glass" + std::to_string(i)},
                       {"tag", "GlassParent"},
                       {"position", {-3 + 2 * i, -7}},
                       {"components", {Body(), Box()}}});
  // The data calls the component ParticleGenerator; the tests fetch it as game::WaterTap. It
  // starts disabled, so an enabled tap means the release has opened it.
  for (int i = 0; i < taps; ++i)
    objects.push_back({{"name", "Tap" + std::to_string(i)},
                       {"tag", "Interactive"},
                       {"position", {-3 + 2 * i, 8}},
                       {"components", {{{"type", "ParticleGenerator"}, {"enabled", false}}}}});
  objects.push_back({{"name", "Crate"},
                     {"tag", "Obstacle"},
                     {"position", {3, -7}},
                     {"components", {Body(), Box()}}});
  objects.push_back({{"name", "HintA"}, {"tag", "Hint"}});
  objects.push_back({{"name", "HintB"}, {"tag", "Hint"}, {"active", false}});
  objects.push_back({{"name", "Pencil"}, {"id", "pencil"}});
  Json panel = {
      {"name", "Result"}, {"id", "result"}, {"active", false}, {"children", Json::array()}};
  for (const char* child : {"Card", "S1", "S2", "S3"})
    panel["children"].push_back({{"name", child}, {"active", false}});
  objects.push_back({{"name", "HUD"},
                     {"components", {{{"type", "Canvas"}}}},
                     {"children",
                      {{{"name", "Gauge"},
                        {"id", "gauge"},
                        {"components",
                         {{{"type", "RectTransform"}},
                          {{"type", "Slider"}, {"interactable", false}, {"value", 1}}}}},
                       panel}}});
  // The references go by "id", not by name, and "component" picks the part of the object that is
  // meant. In the tests PenCapacity is read back as inkGauge and LevComp as resultPanel.
  objects.push_back({{"name", "Level"},
                     {"components",
                      {{{"type", "GameManager"},
                        {"lineColor", {0.1, 0.2, 0.3, 1}},
                        {"lineMaterial", "Line"},
                        {"Pencil", {{"ref", "pencil"}}},
                        {"PenCapacity", {{"ref", "gauge"}, {"component", "Slider"}}},
                        {"LevComp", {{"ref", "result"}}}}}}});
  for (auto& e : extra) objects.push_back(e);
  return {{"objects", objects}};
}

// SetUp opens a level with one glass and one tap. A test that needs another calls Open again,
// which replaces the engine and everything taken from it, so references from gm() or engine() must
// not be kept across that call.
class LevelTest : public ::testing::Test {
 protected:
  const fs::path& ContentDir() const { return contentDir_; }

  void SetUp() override {
    contentDir_ = testsupport::FreshTempDir("level-test");
    ASSERT_FALSE(contentDir_.empty());
    fs::create_directories(ContentDir() / "scenes");
    fs::create_directories(ContentDir() / "materials");
    // The stream is a temporary, so the file is closed and complete at the end of the statement,
    // before an engine reads it. The colour is white, which lets a test tell that lineColor was
    // applied over it.
    std::ofstream(ContentDir() / "materials" / "Line.material.json")
        << R"({"color": [1, 1, 1, 1]})";
    Open(1, 1);
  }
  void TearDown() override {
    // The engine goes before the files it was opened on. The empty check below covers a SetUp that
    // stopped at its assertion, when there is no directory to remove.
    engine_.reset();
    if (!ContentDir().empty()) fs::remove_all(ContentDir());
  }

  // Writes level "3" and starts it in a fresh engine.
  void Open(int glasses, int taps, Json extra = Json::array()) {
    std::ofstream(ContentDir() / "scenes" / "3.json")
        << Level(glasses, taps, std::move(extra)).dump();
    // Ends the old engine before the new one is built; the assignment alone would keep both alive
    // during construction.
    engine_.reset();
    engine_ = std::make_unique<testsupport::ContentEngine>(ContentDir());
    sounds = &engine_->RecordAudio();
    Log::Clear();
    engine_->LoadSceneNow("3");
    Camera::main(*engine_)->GetComponent<AudioSource>()->clip =
        std::make_shared<AudioClip>("win", "win.wav");
    Frame();
  }

  Engine& engine() { return *engine_; }
  // Looked up at each call, because a reload puts a new GameManager in place of the old one. The
  // scene must hold one, as the handle is dereferenced at once.
  GameManager& gm() { return *engine_->FindObjectOfType<GameManager>(); }
  void Frame() { engine_->Frame(1.0f / 60.0f); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Pointer(InputEvent::Kind kind, glm::vec2 w) { engine_->Pointer(kind, w); }
  // A stroke of `steps` moves of 0.3 units to the right, then the finger-up.
  void Stroke(glm::vec2 from, int steps) {
    // Up is sent at the starting point, not where the last move ended: four steps from x -2 reach
    // x -0.8, and the finger-up then reports x -2.
    Pointer(InputEvent::Kind::Down, from);
    for (int i = 1; i <= steps; ++i)
      Pointer(InputEvent::Kind::Move, from + glm::vec2(0.3f * static_cast<float>(i), 0));
    Pointer(InputEvent::Kind::Up, from);
  }
  // Calls the controller directly with no frame in between, so no time passes and no real drops
  // are needed to reach a threshold.
  void Report(void (GameManager::*what)(), int times) {
    for (int i = 0; i < times; ++i) (gm().*what)();
  }
  RigidbodyType2D TypeOf(const char* name) {
    return engine().Find(name)->GetComponent<Rigidbody2D>()->bodyType();
  }
  // Reads the object's own switch, so a child can be active while the panel is still closed.
  // "Result" means the panel itself, other names its direct children; a name that is not there
  // gives false.
  bool Active(const char* path) {
    GameObject* o = gm().resultPanel.get();
    if (std::string(path) == "Result") return o->activeSelf();
    for (const auto& c : o->children())
      if (c->name() == path) return c->activeSelf();
    return false;
  }
  // True only once a sound has been played and both effects are running at this moment. How often
  // the sound was played is left to the caller.
  bool Celebrated() {
    bool effects = true;
    for (const char* name : {"Confetti", "Sparkles"})
      effects = effects && engine().Find(name)->GetComponent<ParticleSystem>()->IsPlaying();
    return !sounds->played.empty() && effects;
  }

  testsupport::QuietLog quiet;
  fs::path contentDir_;
  std::unique_ptr<testsupport::ContentEngine> engine_;
  testsupport::RecordingAudio* sounds = nullptr;
};

TEST_F(LevelTest, SetUpHoldsTheLevelUntilTheFirstLineIsReleased) {
  GameManager& level = gm();
  EXPECT_FALSE(level.pencil->activeSelf());
  ASSERT_EQ(level.glasses.size(), 1u);
  ASSERT_EQ(level.taps.size(), 1u);
  ASSERT_EQ(level.obstacles.size(), 1u);
  ASSERT_EQ(level.hints.size(), 1u);  // the hint switched off in the data is not collected
  // The set-up switches the hint off, so Find no longer sees it and the list is the way to reach
  // it.
  EXPECT_FALSE(engine().Find("HintA"));
  EXPECT_EQ(level.hints[0]->name(), "HintA");
  EXPECT_EQ(TypeOf("Glass0"), RigidbodyType2D::Static);
  EXPECT_EQ(TypeOf("Crate"), RigidbodyType2D::Static);
  EXPECT_EQ(level.lineMaterial->color(), (Color{0.1f, 0.2f, 0.3f, 1}));
  auto* tap = level.taps[0]->GetComponent<game::WaterTap>();
  EXPECT_FALSE(tap->enabled());

  // A tap of the finger leaves no line and releases nothing.
  Pointer(InputEvent::Kind::Down, {0, 0});
  Pointer(InputEvent::Kind::Up, {0, 0});
  EXPECT_EQ(level.releases, 0);
  EXPECT_EQ(TypeOf("Glass0"), RigidbodyType2D::Static);

  // The first line ends in a break-off: its aiming line goes with the release.
  Pointer(InputEvent::Kind::Down, {-2, 3.97f});
  for (int i = 1; i <= 3; ++i)
    Pointer(InputEvent::Kind::Move, {-2 + 0.3f * static_cast<float>(i), 3.97f});
  ASSERT_TRUE(level.aimLine);
  Pointer(InputEvent::Kind::Up, {0, 0});
  EXPECT_EQ(level.releases, 1);
  EXPECT_EQ(TypeOf("Glass0"), RigidbodyType2D::Dynamic);
  EXPECT_EQ(TypeOf("Crate"), RigidbodyType2D::Dynamic);
  EXPECT_TRUE(tap->enabled());
  Frame();
  EXPECT_FALSE(engine().Find("PreDictLine"));

  // Later lines release nothing more: a tap that closed stays closed.
  tap->SetEnabled(false);
  Stroke({-2, 0}, 4);
  EXPECT_EQ(level.releases, 1);
  EXPECT_FALSE(tap->enabled());
  ASSERT_EQ(level.finishedLines.size(), 2u);

  // Freezing the lines leaves everything else moving.
  level.StopAllPhysics();
  for (const auto& line : level.finishedLines) {
    auto* body = line->GetComponent<Rigidbody2D>();
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(body->simulated());
  }
  EXPECT_EQ(TypeOf("Glass0"), RigidbodyType2D::Dynamic);
  EXPECT_TRUE(engine().Find("Glass0")->GetComponent<Rigidbody2D>()->simulated());
}

TEST_F(LevelTest, TaggedObjectsWithoutTheirPartsAreSkippedWithAWarning) {
  Open(1, 1,
       {{{"name", "BareGlass"}, {"tag", "GlassParent"}},
        {{"name", "BareCrate"}, {"tag", "Obstacle"}},
        {{"name", "DryTap"}, {"tag", "Interactive"}}});
  // Matches the name with its quotes and only at warning level. Open cleared the log just before
  // the load, so older lines cannot match.
  auto warned = [](const std::string& name) {
    for (const LogLine& line : Log::Lines())
      if (line.level == LogLevel::Warning && line.text.find('"' + name + '"') != std::string::npos)
        return true;
    return false;
  };
  EXPECT_TRUE(warned("BareGlass"));
  EXPECT_TRUE(warned("BareCrate"));
  EXPECT_TRUE(warned("DryTap"));
  EXPECT_FALSE(warned("Glass0"));
  EXPECT_EQ(gm().glasses.size(), 2u);  // still counted for the win
  Stroke({-2, 0}, 4);
  EXPECT_EQ(gm().releases, 1);
  EXPECT_EQ(TypeOf("Glass0"), RigidbodyType2D::Dynamic);
}

TEST_F(LevelTest, EveryGlassMustReportThirtyThenCelebrationAndResultFollow) {
  for (int glasses : {1, 2}) {
    SCOPED_TRACE(glasses);
    Open(glasses, 1);
    // One report short of the win: 29 for one glass, 59 for two. The reports do not say which
    // glass they come from, so it is the total that is tested.
    Report(&GameManager::WaterCaught, 30 * glasses - 1);
    EXPECT_FALSE(gm().outcome().completed);
    gm().WaterCaught();
    EXPECT_TRUE(gm().outcome().completed);
    EXPECT_TRUE(gm().IsInvoking("Particle"));
    EXPECT_TRUE(gm().IsInvoking("LevelCompUIShow"));

    // The two delays are 2.5 s and 4 s, or 150 and 240 frames. Each is closed in from both sides
    // with two frames of slack: 148 and 152, then 238 and 242.
    Frames(148);  // 2.47 s
    EXPECT_FALSE(Celebrated());
    Frames(4);  // 2.53 s
    EXPECT_TRUE(Celebrated());
    EXPECT_FALSE(Active("Result"));
    Frames(86);  // 3.97 s
    EXPECT_FALSE(Active("Result"));
    Frames(4);  // 4.03 s
    EXPECT_TRUE(Active("Result"));
    EXPECT_EQ(sounds->played.size(), 1u);
  }
}

// The panel shows this win's stars; the store keeps the best win of the level.
TEST_F(LevelTest, StarsFromTheInkLeftAreShownAndTheBestIsKept) {
  // 0.75 and 0.25 sit on the limits and earn the lower result, 2 and 0 stars. The last four cases
  // have a weaker win after a better one: ink 0.30 with 3 stored shows one star and leaves 3 in
  // the store.
  const struct {
    float ink;
    int stored;  // "Star3" before this win
    int stars;   // this win's, on the panel
    int kept;    // "Star3" after it
  } cases[] = {{0.80f, 0, 3, 3}, {0.75f, 0, 2, 2}, {0.80f, 2, 3, 3}, {0.60f, 2, 2, 2},
               {0.30f, 3, 1, 3}, {0.60f, 3, 2, 3}, {0.25f, 2, 0, 2}, {0.10f, 3, 0, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ink);
    Open(1, 1);
    engine().store().SetInt("Star3", c.stored);
    gm().inkGauge->SetValue(c.ink);
    Report(&GameManager::WaterCaught, 30);
    Frames(250);
    EXPECT_EQ(gm().outcome().stars, c.stars);
    EXPECT_EQ(engine().store().GetInt("4"), 1);  // the next level opens whatever the stars
    EXPECT_EQ(engine().store().GetInt("Star3"), c.kept);
    EXPECT_TRUE(Active("Result"));
    EXPECT_FALSE(Active("Card"));
    EXPECT_EQ(Active("S1"), c.stars >= 1);
    EXPECT_EQ(Active("S2"), c.stars >= 2);
    EXPECT_EQ(Active("S3"), c.stars >= 3);
  }
}

TEST_F(LevelTest, StarsAreStoredUnderTheLevelsNumberNotItsSceneName) {
  // The name "07" is read as the number 7, which gives the key Star7 and, for the next level, 8.
  engine().LoadSceneJson(Level(1, 1), "07", "padded-fixture");
  Frame();
  gm().inkGauge->SetValue(0.8f);
  Report(&GameManager::WaterCaught, 30);
  Frames(250);
  EXPECT_EQ(engine().store().GetInt("Star7"), 3);
  EXPECT_FALSE(engine().store().HasKey("Star07"));
  EXPECT_EQ(engine().store().GetInt("8"), 1);
}

TEST_F(LevelTest, LostWaterReloadsTwoSecondsAfterThirtyPerTap) {
  for (int taps : {1, 2}) {
    SCOPED_TRACE(taps);
    Open(1, taps);
    // The id is copied as a number because the object itself is gone after the reload; a different
    // id later shows that the level was built anew.
    const uint64_t before = gm().InstanceId();
    Report(&GameManager::WaterLost, 30 * taps - 1);
    EXPECT_FALSE(gm().IsInvoking("RelScene"));
    gm().WaterLost();
    EXPECT_TRUE(gm().IsInvoking("RelScene"));
    gm().WaterLost();  // past the threshold: nothing more
    // The two seconds are 120 frames: 115 stay short of them and 122 are past.
    Frames(115);       // 1.92 s
    EXPECT_EQ(gm().InstanceId(), before);
    Frames(7);  // 2.03 s
    EXPECT_NE(gm().InstanceId(), before);
    EXPECT_EQ(gm().outcome().lostWater, 0);
    EXPECT_EQ(engine().activeSceneName(), "3");
  }
}

TEST_F(LevelTest, WaterLostAfterAWinNeverReloads) {
  const uint64_t level = gm().InstanceId();
  Report(&GameManager::WaterCaught, 30);
  Report(&GameManager::WaterLost, 45);
  EXPECT_FALSE(gm().IsInvoking("RelScene"));
  // Five seconds, beyond both the 2 s of a reload and the 4 s after which the panel opens.
  Frames(300);
  EXPECT_EQ(gm().InstanceId(), level);
  EXPECT_TRUE(Active("Result"));
}

TEST_F(LevelTest, ALossBeforeTheWinReloadsFirstAndStoresNothing) {
  Report(&GameManager::WaterLost, 30);
  Frames(60);  // 1 s later the glass fills: too late, the try is lost
  Report(&GameManager::WaterCaught, 30);
  EXPECT_FALSE(gm().outcome().completed);
  EXPECT_FALSE(gm().IsInvoking("LevelCompUIShow"));
  const uint64_t level = gm().InstanceId();
  // With the 60 frames before the catch this makes 130, or 2.17 s after the loss.
  Frames(70);  // the reload, 2 s after the loss
  EXPECT_NE(gm().InstanceId(), level);
  // Long enough for the late catch to have opened the panel 4 s after it, had it counted as a win.
  Frames(300);
  EXPECT_FALSE(engine().store().HasKey("4"));
  EXPECT_FALSE(engine().store().HasKey("Star3"));
  EXPECT_TRUE(sounds->played.empty());
  EXPECT_FALSE(Active("Result"));
}

TEST_F(LevelTest, DogSuccessesWinAtTheCountStoredForTheLevel) {
  auto data = std::make_shared<game::DogsDataAsset>();
  // Level n uses entry n - 1, so level "3" reads the third entry.
  data->successesByLevel = {1, 1, 3};  // level "3" needs 3
  struct Case {
    std::shared_ptr<game::DogsDataAsset> asset;
    int dogs;
    bool won;
  };
  // Two entries leave level 3 without one. That case and the one with no asset at all must not
  // win, even at 3 successes.
  const auto shortList = std::make_shared<game::DogsDataAsset>();
  shortList->successesByLevel = {1, 1};
  const Case cases[] = {
      {data, 2, false}, {data, 3, true}, {shortList, 3, false}, {nullptr, 3, false}};
  for (const Case& c : cases) {
    // No glasses and no taps, so water plays no part in the result: the level is completed by
    // CheckDogs or not at all.
    Open(0, 0);
    gm().dogsData = c.asset;
    gm().outcome().dogSuccesses = c.dogs;
    gm().CheckDogs();
    EXPECT_EQ(gm().outcome().completed, c.won);
    EXPECT_EQ(gm().IsInvoking("LevelCompUIShow"), c.won);
  }
  // Outside a level scene there is no entry to compare with.
  engine().LoadSceneJson(Level(0, 0), "Sandbox", "sandbox-fixture");
  Frame();
  gm().dogsData = data;
  // The same asset and count win in scene "3"; here the name gives no level number, so nothing is
  // won.
  gm().outcome().dogSuccesses = 3;
  gm().CheckDogs();
  EXPECT_FALSE(gm().outcome().completed);
}

}  // namespace
