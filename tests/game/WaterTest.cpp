/*
 * Runs the water of the game headless: taps pour drops, hot surfaces turn them to vapour, glasses
 * catch and count them, and drops that leave the view are reported and splash. A test opens a
 * small scene, adds parts from the real templates or from JSON, steps frames and then reads the
 * components and the outcome kept by the GameManager. Frames last 1/60 s but physics advances in
 * steps of 0.02 s, so waits and tolerances allow for a frame without a step. Opening a scene
 * replaces the objects of the one before, so references are taken anew after each Open.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/level/GameManager.h"
#include "game/water/DropSplash.h"
#include "game/water/GlassFill.h"
#include "game/water/WaterDrop.h"
#include "game/water/WaterTap.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/QuietLog.h"
#include "tests/support/TempContent.h"

using namespace engine;
using game::GameManager;
using game::GlassFill;
using game::WaterDrop;
using game::WaterTap;

namespace {

// Shorter than the 0.02 s physics step: six frames take 0.1 s and hold five steps, so now and then
// a frame moves no body at all.
constexpr float kFrame = 1.0f / 60.0f;
// The identity rotation; glm takes w first.
const glm::quat kNoTurn{1, 0, 0, 0};

// The game's real templates, sprites and sounds beside scenes written by the test.
struct WaterContent : testsupport::TempContent {
  WaterContent() : testsupport::TempContent("water") {
    LinkRealContent({"templates", "sprites", "materials", "sounds"});
    Write("build.json", R"({"scenes":["Boot","7","8"]})");
    Scene("Boot", R"({"objects":[]})");
    Scene("7", R"({"objects":[{"name":"GM","components":[{"type":"GameManager"}]}]})");
    Scene("Sandbox", R"({"objects":[{"name":"GM","components":[{"type":"GameManager"}]}]})");
    Scene("Plain", R"({"objects":[]})");
    Scene("Viewed", R"({"objects":[{"name":"GM","components":[{"type":"GameManager"}]},
        {"name":"Camera","tag":"MainCamera","components":[{"type":"Camera"}]}]})");
    Scene("Splashed", R"({"objects":[{"name":"GM","components":[{"type":"GameManager"}]},
        {"name":"Camera","tag":"MainCamera","components":[{"type":"Camera"}]},
        {"name":"Splash","components":[{"type":"DropSplash","sprite":"splash"}]}]})");
    Scene("ViewedAlone",
          R"({"objects":[{"name":"Camera","tag":"MainCamera","components":[{"type":"Camera"}]}]})");
  }
};

class WaterTest : public ::testing::Test {
 protected:
  // Also called by hand, once per case, in the glass tests at the end, where it swaps the engine
  // for a new one and drops everything the case before had changed.
  void SetUp() override {
    e = std::make_unique<testsupport::ContentEngine>(content.dir);
    // Voices play until stopped, so a source's IsPlaying() means something headless.
    e->RecordAudio();
  }
  void Open(const std::string& scene) { e->LoadSceneNow(scene); }
  void RunFor(float seconds) { e->Seconds(seconds); }
  // The turn is given in degrees after creation instead of as a quaternion, because the tap test
  // tells 90 from 89.9 and needs the angle to arrive as written.
  GameObject& Make(const std::string& templ, glm::vec2 at, float degrees = 0) {
    GameObject* o = e->Instantiate(templ, glm::vec3(at, 0), kNoTurn);
    EXPECT_NE(o, nullptr) << templ;
    if (degrees != 0) o->transform().SetLocalEulerAngles({0, 0, degrees});  // as scene data does
    return *o;
  }
  // Makes a drop outside any tap, so it isn't counted by DropsUnder. Gravity acts on it at once;
  // tests that want it to hang still switch that off on the result.
  GameObject& Drop(glm::vec2 at, glm::vec2 velocity = {0, 0}) {
    GameObject& d = Make("DynamicParticle", at);
    d.GetComponent<Rigidbody2D>()->SetVelocity(velocity);
    return d;
  }
  GameObject& FromJson(const std::string& json) {
    return e->InstantiateJson(Json::parse(json), "test", nullptr);
  }
  // Counts by name and not by tag, since a glass changes the tag of a drop it catches while the
  // name stays. The spout is a child of the tap as well and must not be counted.
  static int DropsUnder(const GameObject& tap) {
    int n = 0;
    for (const auto& c : tap.children()) n += c->name() == "DynamicParticle";
    return n;
  }
  // Needs a scene with a GameManager, because the result of the search is used without a check:
  // don't call it in "Plain" or "ViewedAlone".
  GameManager& Controller() { return *e->FindObjectOfType<GameManager>(); }

  // The engine is declared last so that it is destroyed first, while the content folder and the
  // log guard still exist.
  testsupport::QuietLog quiet;
  WaterContent content;
  std::unique_ptr<testsupport::ContentEngine> e;
};

TEST_F(WaterTest, LevelPartTemplatesBuildWithTheirTags) {
  struct Case {
    const char* templ;
    const char* tag;
  } cases[] = {{"DynamicParticle", "DynamicParticle"},
               {"Tap", "Interactive"},
               {"Glass", "GlassParent"},
               {"GlassOut", "Untagged"},
               {"HotSurface", "Hot"},
               {"ObstacleCrate", "Obstacle"},
               {"ObstaclePlank", "Obstacle"},
               {"Hint", "Hint"},
               // The scene parts every level includes, one of them an include itself.
               {"MainCamera", "MainCamera"},
               {"LevelCamera", "MainCamera"},
               {"Background", "Untagged"},
               {"LevelHUD", "Untagged"}};
  Open("Plain");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.templ);
    // Each template starts with an empty log, so a warning is reported under the name of the
    // template that caused it. The message reads the first line only when the check fails, when
    // there is one.
    Log::Clear();
    GameObject& o = Make(c.templ, {0, 0});
    EXPECT_EQ(o.tag(), c.tag);
    EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front().text;
  }
  // One frame with everything in the scene shows that the first updates log nothing either.
  e->Frame(kFrame);
  EXPECT_TRUE(Log::Lines().empty());
}

// ------------------------------------------------------------------ taps

TEST_F(WaterTest, TapPoursTwoAndAHalfSecondsPerGlassThenFallsSilent) {
  for (int glasses : {0, 1, 2}) {
    SCOPED_TRACE(glasses);
    Open("Plain");
    // A bare object with the tag is enough: the pouring time follows the number of tagged glasses,
    // and nothing here can catch a drop.
    for (int g = 0; g < glasses; ++g) e->CreateObject("Glass").SetTag("GlassParent");
    GameObject& tap = Make("Tap", {0, 5});
    auto* tapComp = tap.GetComponent<WaterTap>();
    auto* sound = tap.GetComponent<AudioSource>();
    e->Frame(kFrame);
    EXPECT_EQ(DropsUnder(tap), 0) << "switched off until the release";

    tapComp->SetEnabled(true);  // what the release step does
    float first = 0;
    bool heard = false;
    // The tap switches itself off, which ends the loop. The limit of 480 frames is 8 s, well over
    // the 5 s that two glasses need.
    for (int frame = 0; frame < 8 * 60 && tapComp->enabled(); ++frame) {
      e->Frame(kFrame);
      // Taken once, at the first drop, with 0 meaning that none has come yet. The drop's own spawn
      // time is used because frame time and step time don't coincide.
      if (first == 0 && DropsUnder(tap) > 0) {
        first = tapComp->lastSpawnTime;
        EXPECT_EQ(DropsUnder(tap), 1) << "the first step pours at once";
      }
      heard |= sound->IsPlaying();
    }
    ASSERT_FALSE(tapComp->enabled());
    EXPECT_FALSE(sound->IsPlaying());
    if (glasses == 0) {
      // Due at once: closed at the first chance, after the steps of that frame at most.
      EXPECT_LE(DropsUnder(tap), 1);
      continue;
    }
    // Measured from the first drop to the last, so it may fall one step short of the full time:
    // for one glass between 2.48 and 2.5 s, plus a little rounding.
    const float poured = tapComp->lastSpawnTime - first;
    EXPECT_GE(poured, 2.5f * glasses - 0.021f);
    EXPECT_LE(poured, 2.5f * glasses + 0.001f);
    // The + 1 is for the drop at the start of the span: 2.48 s holds 124 intervals of 0.02 s and
    // so 125 drops.
    EXPECT_EQ(DropsUnder(tap), static_cast<int>(std::lround(poured / 0.02f)) + 1)
        << "one drop per physics step";
    EXPECT_TRUE(heard);
    RunFor(1.0f);
    EXPECT_FALSE(tapComp->enabled()) << "closed for good";
  }
}

TEST_F(WaterTest, OnlyATapExactlyOnItsSidePushesItsDrops) {
  struct Case {
    float degrees;
    // Sideways force in the x direction. -90 and 270 are the same turn and must give the same
    // push, while a tenth of a degree beside 90 or a hundredth beside 270 gives none.
    float push;
  } cases[] = {{0, 0}, {90, 60}, {270, -60}, {-90, -60}, {89.9f, 0}, {270.01f, 0}, {180, 0}};
  Open("Plain");
  e->CreateObject("Glass").SetTag("GlassParent");
  std::vector<GameObject*> taps;
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Four units apart, so the drops of neighbouring taps don't touch and change each other's
    // speed.
    taps.push_back(&Make("Tap", {static_cast<float>(i) * 4.0f, 0}, cases[i].degrees));
    taps.back()->GetComponent<WaterTap>()->SetEnabled(true);
  }
  // Waits for the first physics step after the taps are switched on, since a given frame may have
  // none, and stops there so that every tap has poured exactly one drop.
  for (int i = 0; i < 10 && DropsUnder(*taps[0]) == 0; ++i) e->Frame(kFrame);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].degrees);
    const auto* tap = taps[i]->GetComponent<WaterTap>();
    EXPECT_EQ(tap->particleForce, glm::vec3(cases[i].push, 0, 0));
    ASSERT_EQ(DropsUnder(*taps[i]), 1);
    GameObject& drop = *taps[i]->children().back();
    auto* body = drop.GetComponent<Rigidbody2D>();
    // One step of the push: dv = F dt / m, sideways only.
    EXPECT_NEAR(body->velocity().x, cases[i].push * 0.02f / body->mass(), 0.02f);
    // The drop is a child of a turned tap, yet its rotation in the world has to be zero.
    EXPECT_EQ(drop.transform().eulerAngles(), glm::vec3(0)) << "drops come out unturned";
    if (cases[i].push == 0) {
      EXPECT_NEAR(drop.transform().position().x, tap->spout->transform().position().x, 1e-4f);
    }
  }
  // Two frames last 33 ms, so at least one further step of 20 ms has run before the speed is taken
  // for comparison.
  e->Frame(kFrame);
  e->Frame(kFrame);
  // The push is given once, at creation: later steps leave the sideways speed alone.
  GameObject& pushed = *taps[1]->children()[1];  // child 0 is the spout
  const float vx = pushed.GetComponent<Rigidbody2D>()->velocity().x;
  EXPECT_GT(vx, 1.0f);
  e->Frame(kFrame);
  EXPECT_NEAR(pushed.GetComponent<Rigidbody2D>()->velocity().x, vx, 1e-4f);
}

TEST_F(WaterTest, InteractiveObjectWithoutTapIsSkippedWithAWarning) {
  // Overwrites the scene file before it is opened, giving level 7 an object that carries the tag
  // of a tap but has no tap component.
  content.Scene("7", R"({"objects":[{"name":"GM","components":[{"type":"GameManager"}]},
      {"name":"Faucet","tag":"Interactive"}]})");
  Open("7");
  e->Frame(kFrame);
  EXPECT_EQ(Log::Count("tap \"Faucet\" has no ParticleGenerator: it never pours"), 1);
  // The object still takes its place in the list of taps; it is merely passed over when they pour.
  EXPECT_EQ(Controller().taps.size(), 1u);
}

TEST_F(WaterTest, ATapAboveAGlassFillsItAndWinsTheLevel) {
  Open("7");
  GameObject& glass = Make("Glass", {0, -2});
  GameObject& tap = Make("Tap", {0, 1});
  e->Frame(kFrame);
  tap.GetComponent<WaterTap>()->SetEnabled(true);
  // The pour for one glass takes 2.5 s; the remaining second lets the last drops fall into the
  // glass.
  RunFor(3.5f);
  auto* fill = glass.GetComponentInChildren<GlassFill>();
  // Drops made one per step at one point push each other apart, so a few splash off.
  EXPECT_GE(fill->dropCount * 10, DropsUnder(tap) * 9) << "the pour lands in the glass";
  // The level's count stops at 30 for a glass although the glass itself goes on counting, so a
  // long pour gives the same outcome as exactly thirty drops.
  EXPECT_EQ(Controller().outcome().caughtWater, 30);
  EXPECT_TRUE(Controller().outcome().completed);
  EXPECT_FALSE(fill->IsInvoking("Check")) << "overflowing";
}

// ------------------------------------------------------------------ particles

TEST_F(WaterTest, HotContactTurnsADropIntoShrinkingRisingVapour) {
  Open("Plain");
  // What counts as hot: the tagged body's object, or a tagged collider without a body.
  struct Case {
    // The third case shows the limit of the rule: the tag sits on a child while the body belongs
    // to its untagged parent, so the drop stays water.
    const char* what;
    const char* json;
    bool vapour;
  } cases[] = {
      {"hot plate",
       R"({"name":"P","tag":"Hot","components":[{"type":"BoxCollider2D","size":[1,0.3]}]})", true},
      {"hot body",
       R"({"name":"P","tag":"Hot","components":[{"type":"Rigidbody2D","bodyType":"Static"}],
                      "children":[{"name":"Top","components":[{"type":"BoxCollider2D","size":[1,0.3]}]}]})",
       true},
      {"hot part of a cold body",
       R"({"name":"P","components":[{"type":"Rigidbody2D","bodyType":"Static"}],
                      "children":[{"name":"Top","tag":"Hot","components":[{"type":"BoxCollider2D","size":[1,0.3]}]}]})",
       false},
      {"cold plate", R"({"name":"P","components":[{"type":"BoxCollider2D","size":[1,0.3]}]})",
       false},
  };
  // Handles and not pointers, because the first drop is destroyed before the test ends and the
  // handle then tests false.
  std::vector<Handle<GameObject>> drops;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const float x = static_cast<float>(i) * 3.0f;
    // Plates stand 3 units apart with one drop over each; the plate reaches 0.15 above its centre,
    // so a drop starting at 0.35 lands almost at once.
    FromJson(cases[i].json).transform().SetPosition({x, 0, 0});
    drops.emplace_back(Drop({x, 0.35f}));
  }
  auto* hot = drops[0]->GetComponent<WaterDrop>();
  // Waits up to two seconds for the first contact. The vapour's own start time is then the zero
  // point for the checks of its shrinking below.
  for (int i = 0; i < 120 && !hot->gas; ++i) e->Frame(kFrame);
  ASSERT_TRUE(hot->gas);
  const float t0 = hot->startTime;
  const float y0 = drops[0]->transform().position().y;
  e->Frame(kFrame);  // the trail goes at the end of the contact's frame
  RunFor(0.2f);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    GameObject& d = *drops[i];
    auto* sprite = d.GetComponent<SpriteRenderer>();
    EXPECT_EQ(d.GetComponent<WaterDrop>()->gas, cases[i].vapour);
    EXPECT_EQ(d.GetComponent<TrailRenderer>() == nullptr, cases[i].vapour);
    EXPECT_EQ(d.GetComponent<Collider2D>()->enabled(), !cases[i].vapour);
    if (cases[i].vapour) {
      EXPECT_EQ(sprite->color.r, 1.0f) << "white steam";
      ASSERT_TRUE(sprite->sprite);
      EXPECT_EQ(sprite->sprite->AssetName(), "vapor") << "drawn with the steam's own picture";
      EXPECT_EQ(sprite->sortingOrder, 3);
      // Negative gravity is what makes the vapour rise without any push.
      EXPECT_EQ(d.GetComponent<Rigidbody2D>()->gravityScale(), -0.5f);
    } else {
      EXPECT_EQ(d.transform().localScale(), glm::vec3(1));
      EXPECT_EQ(d.GetComponent<Rigidbody2D>()->gravityScale(), 1.0f);
    }
  }
  // Rises from rest, shrinking linearly to nothing over its 1 s life.
  EXPECT_GT(drops[0]->transform().position().y, y0 + 0.05f);
  while (e->time().time < t0 + 0.5f - 1e-4f) e->Frame(kFrame);
  // Half the life leaves half the size. One frame changes the scale by about 0.017, which the
  // tolerance of 0.02 just covers. Depth isn't part of the shrinking: z is already 0.
  EXPECT_NEAR(drops[0]->transform().localScale().x, 0.5f, 0.02f);
  EXPECT_EQ(drops[0]->transform().localScale().z, 0.0f);
  while (e->time().time < t0 + 0.95f) e->Frame(kFrame);
  EXPECT_TRUE(drops[0]) << "alive until its life is over";
  // Goes from 0.95 s past the end of the 1 s life.
  RunFor(0.1f);
  EXPECT_FALSE(drops[0]) << "gone once the scale reaches 0";
  EXPECT_TRUE(drops[3]) << "liquid water lives on";
}

TEST_F(WaterTest, VapourPassesThroughAGlassUncounted) {
  Open("7");
  Make("HotSurface", {0, 0});
  const char* trigger =
      R"({"name":"Catch","components":[{"type":"BoxCollider2D","isTrigger":true,"size":[1,1]},{"type":"GlassFill"}]})";
  // The first area reaches from 0.7 to 1.7 above the plate, so the drop can enter it only after it
  // has turned to vapour and risen. The second stands away from the plate and gets plain water,
  // which proves that the same area does count drops.
  GameObject& overPlate = FromJson(trigger);
  overPlate.transform().SetPosition({0, 1.2f, 0});
  GameObject& control = FromJson(trigger);
  control.transform().SetPosition({5, 0, 0});
  e->Frame(kFrame);
  Handle<GameObject> vapour = Drop({0, 0.3f});
  Handle<GameObject> water = Drop({5, 1.0f});
  // Long enough for the vapour to rise into the area, short enough to stay within its life of one
  // second, so it still exists for the checks.
  RunFor(0.8f);
  ASSERT_TRUE(vapour);
  EXPECT_TRUE(vapour->GetComponent<WaterDrop>()->gas);
  EXPECT_GT(vapour->transform().position().y, 0.9f) << "it rose into the glass's area";
  EXPECT_EQ(overPlate.GetComponent<GlassFill>()->dropCount, 0);
  EXPECT_EQ(vapour->tag(), "DynamicParticle");
  EXPECT_EQ(control.GetComponent<GlassFill>()->dropCount, 1);
  EXPECT_EQ(Controller().outcome().caughtWater, 1);
}

TEST_F(WaterTest, LeavingTheViewReportsEveryTime) {
  Open("Viewed");
  GameObject& d = Drop({0, 0});
  auto* body = d.GetComponent<Rigidbody2D>();
  body->SetGravityScale(0);
  RunFor(0.1f);
  // Coming back into view is part of the round: a drop has to be seen again before it can leave
  // again and be reported a second time.
  auto leaveAndReturn = [&](glm::vec2 away) {
    d.transform().SetPosition(glm::vec3(away, 0));
    RunFor(0.5f);  // long enough for the trail to leave the view as well
    d.transform().SetPosition({0, 0, 0});
    RunFor(0.5f);
  };
  leaveAndReturn({0, 30});
  EXPECT_EQ(Controller().outcome().lostWater, 1)
      << "the trail following the drop out is no second loss";
  leaveAndReturn({0, -30});
  EXPECT_EQ(Controller().outcome().lostWater, 2);
  // Leaving the view has to be reported whatever tag the drop carries, so the third loss is
  // counted although the tag says it was caught.
  d.SetTag("InGlassWater");  // caught water that escapes still counts
  leaveAndReturn({20, 0});
  EXPECT_EQ(Controller().outcome().lostWater, 3);

  // Without a level controller nobody hears of it.
  Open("ViewedAlone");
  GameObject& lone = Drop({0, 0});
  lone.GetComponent<Rigidbody2D>()->SetGravityScale(0);
  RunFor(0.1f);
  // There is no manager to ask here, so the test looks at the drop itself: going out of view must
  // not get it destroyed.
  lone.transform().SetPosition({0, 40, 0});
  RunFor(0.5f);
  EXPECT_FALSE(lone.IsDestroyRequested());
}

// A lost drop splashes once, on the edge it crossed, in its own colour, for a moment; water
// that stays on the screen makes none.
TEST_F(WaterTest, ADropLeavingTheViewSplashesOnTheEdgeItCrossed) {
  // The splash belongs at the drop's new position pulled back to the view, which reaches 5.4
  // sideways and 9.6 up and down: {1, -30} gives {1, -9.6}. The path isn't followed; a straight
  // line from {0, 2} would cross the edge near x = 0.36. Inward is the unit direction from that
  // edge back into the view.
  struct Case {
    glm::vec2 away, edge, inward;
  } cases[] = {
      {{1, -30}, {1, -9.6f}, {0, 1}},
      {{-2, 30}, {-2, 9.6f}, {0, -1}},
      {{-20, 3}, {-5.4f, 3}, {1, 0}},
      {{20, -4}, {5.4f, -4}, {-1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "leaving towards " << c.away.x << ", " << c.away.y);
    Open("Splashed");
    auto* splash = e->FindObjectOfType<game::DropSplash>();
    ASSERT_NE(splash, nullptr);
    // Three drops stay on the screen throughout, so a splash made by anything but the leaving drop
    // would show up in the counts.
    for (float x : {-3.0f, 0.0f, 3.0f})
      Drop({x, 0}).GetComponent<Rigidbody2D>()->SetGravityScale(0);
    GameObject& d = Drop({0, 2});
    d.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    RunFor(0.3f);
    EXPECT_EQ(splash->aliveCount(), 0) << "drops on the screen make no splash";
    d.transform().SetPosition(glm::vec3(c.away, 0));
    // Long enough for the departure to be noticed and shorter than the life of a splash, so
    // exactly one is alive to look at.
    RunFor(0.1f);
    ASSERT_EQ(splash->aliveCount(), 1);
    const game::DropSplash::Effect* shown = nullptr;
    // Searches the pool for the one effect alive; the count checked just before guarantees that
    // there is one.
    for (const auto& effect : splash->effects())
      if (effect.alive) shown = &effect;
    EXPECT_NEAR(shown->at.x, c.edge.x, 1e-4f);
    EXPECT_NEAR(shown->at.y, c.edge.y, 1e-4f);
    EXPECT_NEAR(shown->inward.x, c.inward.x, 1e-4f);
    EXPECT_NEAR(shown->inward.y, c.inward.y, 1e-4f);
    EXPECT_EQ(shown->color, d.GetComponent<SpriteRenderer>()->color) << "the skinned water colour";
    RunFor(splash->lifetime);
    EXPECT_EQ(splash->aliveCount(), 0) << "a moment, not a mark";
    EXPECT_EQ(Controller().outcome().lostWater, 1);
  }
}

// Hundreds of drops pouring off the screen keep only a handful of splashes alive, and a stream
// leaving at one spot shows one splash there, not one per drop.
TEST_F(WaterTest, SplashesComeFromASmallPool) {
  Open("Splashed");
  auto* splash = e->FindObjectOfType<game::DropSplash>();
  ASSERT_NE(splash, nullptr);
  int most = 0;
  for (int step = 0; step < 60; ++step) {
    for (int i = 0; i < 5; ++i) {
      // The x runs from -5 to 5 in whole units, eleven spots in turn. From -8 at 20 units a second
      // a drop's centre passes the lower edge at -9.6 after 0.08 s, so drops keep leaving during
      // the whole loop.
      GameObject& d = Drop({-5.0f + static_cast<float>((step * 5 + i) % 11), -8.0f}, {0, -20});
      d.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    }
    e->Frame(kFrame);
    // The highest number over all frames is kept, as the splashes die away again before the loop
    // is over and after it. Equal to the pool size means the pool was filled and not exceeded.
    most = std::max(most, splash->aliveCount());
  }
  RunFor(0.5f);
  // Sixty rounds of five drops: every loss is reported to the level even when no splash was free
  // for it.
  EXPECT_EQ(Controller().outcome().lostWater, 300);
  EXPECT_EQ(most, game::DropSplash::kPoolSize) << "eleven spots at once share the pool";

  Open("Splashed");
  splash = e->FindObjectOfType<game::DropSplash>();
  for (int step = 0; step < 6; ++step) {
    Drop({2, -8.0f}, {0, -20}).GetComponent<Rigidbody2D>()->SetGravityScale(0);
    e->Frame(kFrame);
  }
  // Gives the last drop time to cover the 1.6 units to the edge, so all six have left when the
  // splashes are counted.
  RunFor(0.1f);
  EXPECT_EQ(splash->aliveCount(), 1) << "a stream leaving at one spot";
}

// ------------------------------------------------------------------ glasses

TEST_F(WaterTest, FirstDropIsCaughtSlowedCountedAndArmsTheCheck) {
  Open("7");
  GameObject& glass = Make("Glass", {0, 0});
  e->Frame(kFrame);
  auto* fill = glass.GetComponentInChildren<GlassFill>();
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->gm.get(), &Controller());
  EXPECT_EQ(glass.GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Static);

  GameObject& d = Drop({0, 0.3f}, {4, -8});
  // The order inside the frame sets the expected speed: gravity acts during the step, and the
  // glass cuts the speed to a quarter after it. So 4 becomes 1 sideways, and -8 becomes -8.196 and
  // then about -2.05 downwards.
  e->Frame(kFrame);  // one physics step: the entry is reported after it
  EXPECT_EQ(d.tag(), "InGlassWater");
  auto* body = d.GetComponent<Rigidbody2D>();
  EXPECT_EQ(body->drag(), 2.0f);
  EXPECT_EQ(body->gravityScale(), 0.8f);
  const float afterStep = -8.0f - 9.81f * 0.02f;
  EXPECT_NEAR(body->velocity().x, 1.0f, 0.01f);
  EXPECT_NEAR(body->velocity().y, afterStep / 4.0f, 0.01f);
  EXPECT_EQ(fill->dropCount, 1);
  EXPECT_EQ(Controller().outcome().caughtWater, 1);
  EXPECT_TRUE(fill->IsInvoking("Check"));
}

// The 5 s check of a glass: re-armed by each of its first 30 drops, cancelled for good by the
// 31st, reloading the level by its build position, but never a level already won.
TEST_F(WaterTest, GlassCheckRestartsOnlyAStalledLevelBeforeTheWin) {
  // Thirty drops win a level with one glass but are half of what two glasses need, so the same
  // stream ends in a win in one case and in a restart in the other. Without a drop the check is
  // never armed, and nothing happens however long the level stands.
  struct Case {
    const char* what;
    const char* scene;
    int drops;
    float spacing;  // seconds between drops
    int glasses;
    bool reloads;  // 5 s after the last drop
  } cases[] = {
      {"twelve, a second apart, then dry", "7", 12, 1.0f, 1, true},
      {"never a drop", "7", 0, 0, 1, false},
      {"forty in a stream", "7", 40, 0.1f, 1, false},
      {"exactly thirty wins: the result stays", "7", 30, 0.1f, 1, false},
      {"thirty of sixty", "7", 30, 0.1f, 2, true},
      {"outside the build order", "Sandbox", 5, 0.1f, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.scene);
    GameObject& glass = Make("Glass", {0, 0});
    // The further glasses stay empty; they are there to raise the amount the level asks for.
    for (int g = 1; g < c.glasses; ++g) Make("Glass", {static_cast<float>(g) * 3.0f, 0});
    e->Frame(kFrame);
    // A restart loads a scene of the same name, so the name can't show it. The handle can: it
    // tests false once the old manager is gone.
    Handle<GameManager> gm = &Controller();
    auto* fill = glass.GetComponentInChildren<GlassFill>();
    Log::Clear();
    float lastDrop = e->time().time;
    for (int i = 0; i < c.drops; ++i) {
      // Waits between drops but not before the first. Twelve drops a second apart take 11 s, more
      // than two check periods, and the level must survive that because each drop starts the 5 s
      // again.
      if (i > 0) RunFor(c.spacing);
      ASSERT_TRUE(gm) << "re-armed by every drop: no restart while water keeps coming";
      // Five places from -0.3 to 0.3 in turn, so that a fast stream isn't made at one point, where
      // the drops would push each other out of the glass.
      Drop({(i % 5 - 2) * 0.15f, 0.45f}, {0, -1});
      lastDrop = e->time().time;
    }
    // Counts from the last drop in game time, so every case passes the same checkpoints whatever
    // the length of its stream.
    auto runUntil = [&](float sinceLastDrop) {
      while (e->time().time < lastDrop + sinceLastDrop) e->Frame(kFrame);
    };
    runUntil(0.5f);
    ASSERT_TRUE(gm);
    EXPECT_EQ(fill->dropCount, c.drops);
    EXPECT_EQ(gm->outcome().caughtWater, std::min(c.drops, 30));
    EXPECT_EQ(gm->outcome().completed, c.drops >= 30 && c.glasses == 1);
    EXPECT_EQ(fill->IsInvoking("Check"), c.drops > 0 && c.drops <= 30);  // a win keeps it armed
    // The two checkpoints, 4.9 and 5.2 s, enclose the moment of the check: the level must still be
    // there at the first, and at the second it is gone exactly in the cases that reload.
    runUntil(4.9f);
    ASSERT_TRUE(gm);
    runUntil(5.2f);
    EXPECT_EQ(!gm, c.reloads);
    EXPECT_EQ(e->activeSceneName(), c.scene);
    // Another full period passes, which would reveal a check that fires a second time.
    runUntil(12.0f);
    if (!c.reloads) {
      EXPECT_TRUE(gm) << "and never later";
    }
    if (std::string(c.scene) == "Sandbox") {
      EXPECT_TRUE(Log::Contains("no scene at build position -1: nothing loaded"))
          << "the check goes by build position";
    }
  }
}

TEST_F(WaterTest, CaughtWaterAndOtherBodiesPassGlassesUnchanged) {
  Open("7");
  GameObject& glass = Make("Glass", {0, 0});
  GameObject& other = Make("Glass", {3, 0});
  Make("GlassOut", {6, 0});
  e->Frame(kFrame);
  auto* fill = glass.GetComponentInChildren<GlassFill>();
  auto* otherFill = other.GetComponentInChildren<GlassFill>();

  GameObject& caught = Drop({0, 0.45f}, {0, -1});
  RunFor(0.3f);
  ASSERT_EQ(caught.tag(), "InGlassWater");
  // Lifted out and dropped into the same glass again, then into another: nothing more.
  for (glm::vec2 at : {glm::vec2(0, 2.5f), glm::vec2(0, 0.45f), glm::vec2(3, 0.45f)}) {
    // Places the drop by hand: first above the glass, then inside it again, then inside the other
    // one. The tag it got when first caught is what keeps it from being counted anew.
    caught.transform().SetPosition(glm::vec3(at, 0));
    RunFor(0.3f);
  }
  EXPECT_EQ(fill->dropCount, 1);
  EXPECT_EQ(otherFill->dropCount, 0);
  // Still 0.8: entering again must not lower the gravity a second time.
  EXPECT_EQ(caught.GetComponent<Rigidbody2D>()->gravityScale(), 0.8f);
  // A box falling through (a line or an obstacle) is not water.
  GameObject& box = FromJson(R"({"name":"Line","components":[{"type":"Rigidbody2D"},
      {"type":"CircleCollider2D","radius":0.1}]})");
  box.transform().SetPosition({3, 0.45f, 0});
  RunFor(0.3f);
  EXPECT_EQ(otherFill->dropCount, 0);
  EXPECT_EQ(box.tag(), "Untagged");
  EXPECT_EQ(Controller().outcome().caughtWater, 1);

  // The glass-out zone lowers the gravity of caught water only.
  GameObject& liquid = Drop({6, 0.35f}, {0, -2});
  // The caught drop is moved next to a fresh one, 0.3 apart, with the same speed, so the tag is
  // what separates them in the zone: one goes from 0.8 to 0.4, the other keeps 1.0.
  caught.transform().SetPosition({6.3f, 0.35f, 0});
  caught.GetComponent<Rigidbody2D>()->SetVelocity({0, -2});
  RunFor(0.3f);
  EXPECT_EQ(caught.GetComponent<Rigidbody2D>()->gravityScale(), 0.4f);
  EXPECT_EQ(caught.tag(), "InGlassWater");
  EXPECT_EQ(liquid.GetComponent<Rigidbody2D>()->gravityScale(), 1.0f);
  EXPECT_EQ(liquid.tag(), "DynamicParticle");
}

}  // namespace

// A glass keeps what it caught: its walls and floor overlap at every tilt, so a pile pressed
// into a corner finds no gap, and a fast drop cannot pass a wall between two steps.
class GlassHoldsTest : public WaterTest {
 protected:
  // Where a point of the glass's own frame is in the world.
  static glm::vec2 ToWorld(const GameObject& glass, glm::vec2 local) {
    // Turns points, not directions. For a direction the callers subtract the image of {0, 0},
    // which removes the glass's position and leaves just its tilt.
    return glm::vec2(glass.transform().TransformPoint(glm::vec3(local, 0)));
  }
  // Judged in the glass's own frame, so one pair of limits serves for every tilt and for a glass
  // that has moved: below the floor or out past a wall counts. The open top has no limit.
  static bool Escaped(const GameObject& glass, const GameObject& drop) {
    const glm::vec2 p =
        glm::vec2(glass.transform().InverseTransformPoint(drop.transform().position()));
    return p.y < -0.9f || std::abs(p.x) > 0.7f;
  }
};

TEST_F(GlassHoldsTest, APilePressedIntoEachCornerStaysIn) {
  struct Case {
    float tilt;  // degrees, as a glass comes to rest on a slope
    float side;  // -1 the left corner, +1 the right
  } cases[] = {{0, -1}, {0, 1}, {3, -1}, {3, 1}, {-3, -1}, {-3, 1}, {8, -1}, {-8, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "tilt " << c.tilt << " corner " << c.side);
    // A new engine per case, as the gravity set below belongs to the physics world and would
    // otherwise act on the next case too.
    SetUp();
    Open("Plain");
    GameObject& glass = Make("Glass", {0, 0}, c.tilt);
    // Held in place, or the strong gravity would carry the glass away together with its pile.
    glass.GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    std::vector<GameObject*> pile;
    // Thirty-six drops in a block from (-0.33, -0.64) to (0.32, 0.01), 0.13 apart, set out in the
    // glass's frame so that the block tilts with it.
    for (int row = 0; row < 6; ++row)
      for (int col = 0; col < 6; ++col)
        pile.push_back(&Drop(ToWorld(glass, {-0.33f + 0.13f * col, -0.64f + 0.13f * row})));
    // Pressed hard into the corner, as a tall pile presses its bottom drops: forty times the
    // weight, in the glass's own frame. A gap of a few pixels lets some through.
    const glm::vec2 push = glm::normalize(glm::vec2(c.side * 0.7f, -1.0f)) * 40.0f * 9.81f;
    // Gravity itself does the pressing, so it reaches every drop of the pile. The difference of
    // two points turns the direction from the glass's frame into the world's.
    e->physics().SetGravity(ToWorld(glass, push) - ToWorld(glass, {0, 0}));
    RunFor(3.0f);
    int escaped = 0;
    for (const GameObject* d : pile) escaped += Escaped(glass, *d);
    EXPECT_EQ(escaped, 0);
  }
}

TEST_F(GlassHoldsTest, FastDropsBounceOffWallsAndFloorOfAFallenGlass) {
  struct Case {
    glm::vec2 heading;  // in the glass's frame
  } cases[] = {{{-1, 0}}, {{1, 0}}, {{0, -1}}, {{-1, -1}}, {{1, -1}}};
  // At 40 units a second a drop covers 0.8 in one physics step, more than the way from the middle
  // of the glass out past a wall, so a wall tested only at the end of each step could be jumped.
  for (const float speed : {8.0f, 16.0f, 24.0f, 40.0f}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "speed " << speed << " heading " << c.heading.x << "," << c.heading.y);
      SetUp();
      Open("Plain");
      // Released, as a level makes its glasses at the finger-up: dynamic, standing on a floor.
      FromJson(R"({"name":"Floor","position":[0,-1.5,0],
          "components":[{"type":"BoxCollider2D","size":[8,1]}]})");
      // The floor's top lies at -1, and the glass starts close above it with a tilt of 3 degrees,
      // free to rock and settle while the drop hits it.
      GameObject& glass = Make("Glass", {0, -0.16f}, 3);
      GameObject& d = Drop(ToWorld(glass, {0, -0.3f}));
      RunFor(0.05f);
      // The catch has to be over before the speed is set, because it cuts the speed to a quarter
      // and would weaken the shot.
      ASSERT_EQ(d.tag(), "InGlassWater");
      // Normalised first, so that the diagonal headings are shot at the same speed as the straight
      // ones.
      const glm::vec2 v =
          ToWorld(glass, glm::normalize(c.heading) * speed) - ToWorld(glass, {0, 0});
      d.GetComponent<Rigidbody2D>()->SetVelocity(v);
      RunFor(1.0f);
      // Compares with where the glass is now, since the hits may have moved it.
      EXPECT_FALSE(Escaped(glass, d));
    }
  }
}
