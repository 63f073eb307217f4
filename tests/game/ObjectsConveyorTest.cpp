// Conveyor strips push the last line that entered them, for good and at any frame rate; a
// freezing obstacle stops whatever body touches it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "game/objects/Conveyor.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/QuietLog.h"

using namespace engine;

namespace {

constexpr float kMass = 500.0f;  // Box2D caps speeds at 100 units per second

class ObjectsConveyorTest : public ::testing::Test {
 protected:
  // A 2 x 2 strip at `at` with the given tag; its arrows are a textured line.
  game::Conveyor& Strip(const std::string& tag, glm::vec2 at = {0, 0}) {
    const Json strip = {{"name", "Arrows"},
                        {"tag", tag},
                        {"position", {at.x, at.y}},
                        {"components",
                         {{{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {2, 2}}},
                          {{"type", "LineRenderer"},
                           {"positions", {{-1, 0}, {1, 0}}},
                           {"useWorldSpace", false},
                           {"startWidth", 2},
                           {"endWidth", 2},
                           {"material", "Strip"}},
                          {{"type", "MovingUpArrows"}}}}};
    GameObject& o = engine.InstantiateJson(strip, "conveyor-fixture", nullptr);
    return *o.GetComponent<game::Conveyor>();
  }
  // A drawn line of two segments, without gravity, of a set mass.
  Rigidbody2D& Line(glm::vec2 at, glm::vec2 velocity = {0, 0}) {
    GameObject& root = engine.CreateObject("Line");
    root.transform().SetPosition(glm::vec3(at, 0));
    for (float x : {-0.2f, 0.2f}) {
      GameObject& segment = engine.CreateObject("Collider", &root);
      segment.transform().SetLocalPosition({x, 0, 0});
      segment.AddComponent<CircleCollider2D>().SetRadius(0.1f);
    }
    auto& body = root.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0);
    body.SetMass(kMass);
    body.SetVelocity(velocity);
    return body;
  }
  void Seconds(float s, float fps = 60.0f) {
    for (int i = 0; i < static_cast<int>(s * fps + 0.5f); ++i) engine.Frame(1.0f / fps);
  }

  testsupport::QuietLog quiet;
  testsupport::ContentEngine engine;
};

TEST_F(ObjectsConveyorTest, EachKindScrollsAndPushesItsOwnWay) {
  struct Case {
    std::string tag;
    glm::vec2 push;    // force per frame at 60 frames per second
    glm::vec2 offset;  // texture offset per second of scrolling
  };
  const Case cases[] = {
      {"UpMovingArrows", {0, 13000}, {0, -1}},
      // Pushes up as well, only less.
      {"DownMovingArrows", {0, 10000}, {-1, 0}},
      {"RightMovingArrows", {5000, 0}, {-1, 0}},
      {"LeftMovingArrows", {-5000, 0}, {1, 0}},
      {"Untagged", {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    engine.LoadSceneJson(Json{{"objects", Json::array()}}, "Conveyor", "conveyor-fixture");
    game::Conveyor& strip = Strip(c.tag);
    Rigidbody2D& line = Line({0, 0});
    Seconds(1);
    EXPECT_TRUE(strip.pushing);
    EXPECT_EQ(strip.pushedLine.get(), &line);
    // 60 frames of pushes go into 50 steps of 0.02 s: 1.2 s worth of force per second.
    const glm::vec2 expected = c.push * 1.2f / kMass;
    EXPECT_NEAR(line.velocity().x, expected.x, 0.04f * std::abs(expected.x) + 1e-3f);
    EXPECT_NEAR(line.velocity().y, expected.y, 0.04f * std::abs(expected.y) + 1e-3f);
    const glm::vec2 offset = strip.strip->sharedMaterial->mainTextureOffset;
    EXPECT_NEAR(offset.x, c.offset.x * 0.1f, 1e-3f);
    EXPECT_NEAR(offset.y, c.offset.y * 0.1f, 1e-3f);
  }
}

TEST_F(ObjectsConveyorTest, StripsScrollTheirOwnCopyOfTheMaterial) {
  game::Conveyor& up = Strip("UpMovingArrows", {-3, 0});
  game::Conveyor& right = Strip("RightMovingArrows", {3, 0});
  Seconds(0.5f);
  EXPECT_NE(up.strip->sharedMaterial, right.strip->sharedMaterial);
  EXPECT_LT(up.strip->sharedMaterial->mainTextureOffset.y, 0.0f);
  EXPECT_EQ(right.strip->sharedMaterial->mainTextureOffset.y, 0.0f);
}

TEST_F(ObjectsConveyorTest, TheLastLineInIsPushedForGoodWhereverItGoes) {
  game::Conveyor& strip = Strip("RightMovingArrows");
  // The first line crosses the strip upwards and leaves it.
  Rigidbody2D& first = Line({0, -0.5f}, {0, 6});
  Seconds(1);
  EXPECT_GT(first.position().y, 3.0f);  // long out of the strip
  const float pushed = first.velocity().x;
  EXPECT_GT(pushed, 5.0f);
  Seconds(0.5f);
  EXPECT_GT(first.velocity().x, pushed + 3.0f);  // still pushed

  // A second line enters: from now on only it is pushed; the first keeps its velocity.
  Rigidbody2D& second = Line({0, 0});
  Seconds(0.1f);
  EXPECT_EQ(strip.pushedLine.get(), &second);
  const glm::vec2 kept = first.velocity();
  Seconds(1);
  EXPECT_NEAR(first.velocity().x, kept.x, 1e-3f);
  EXPECT_NEAR(first.velocity().y, kept.y, 1e-3f);
  EXPECT_GT(second.velocity().x, 10.0f);
}

TEST_F(ObjectsConveyorTest, ASecondOfPushIsTheSameAt60And120FramesPerSecond) {
  std::vector<float> speeds;
  for (float fps : {60.0f, 120.0f}) {
    engine.LoadSceneJson(Json{{"objects", Json::array()}}, "Conveyor", "conveyor-fixture");
    Strip("UpMovingArrows");
    Rigidbody2D& line = Line({0, 0});
    Seconds(1, fps);
    speeds.push_back(line.velocity().y);
  }
  EXPECT_GT(speeds[0], 20.0f);
  EXPECT_NEAR(speeds[1], speeds[0], 0.03f * speeds[0]);
}

TEST_F(ObjectsConveyorTest, AFreezingObstacleStopsWaterAndLinesInMidAir) {
  const Json ice = {
      {"name", "Ice"},
      {"position", {0, 2}},
      {"components", {{{"type", "BoxCollider2D"}, {"size", {2, 0.4}}}, {{"type", "Abstacle"}}}}};
  engine.InstantiateJson(ice, "ice-fixture", nullptr);
  GameObject* drop = engine.Instantiate("DynamicParticle", {0, 3, 0}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(drop, nullptr);
  // A falling line that only clips the ice with its left end.
  GameObject& line = engine.CreateObject("Line");
  line.transform().SetPosition({1.9f, 3.5f, 0});
  for (float x : {-0.9f, -0.5f, 0.0f, 0.5f, 1.0f}) {
    GameObject& segment = engine.CreateObject("Collider", &line);
    segment.transform().SetLocalPosition({x, 0, 0});
    segment.AddComponent<CircleCollider2D>().SetRadius(0.1f);
  }
  line.AddComponent<Rigidbody2D>();
  Seconds(2);
  EXPECT_EQ(drop->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Static);
  EXPECT_GT(drop->transform().position().y, 2.1f);
  EXPECT_EQ(line.GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Static);
  EXPECT_GT(line.transform().position().y, 2.1f);
}

}  // namespace
