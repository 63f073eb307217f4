// The small physics content scene: a ball falls through a trigger area onto a ground.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/ReplaySource.h"
#include "engine/log/Log.h"
#include "engine/scenefile/StateDump.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/QuietLog.h"

namespace {

nlohmann::json PlayPhysicsDemo() {
  const testsupport::QuietLog quiet;
  testsupport::ContentEngine e;
  // A tap and a key on the way: input must not change the outcome between runs.
  auto replay = engine::ReplaySource::FromText(
      "inkfall-replay 1\ncoords world\n10 down 2 2\n12 move 2.5 2\n14 up\n30 key G\n", "demo");
  e.PlayReplay(std::move(replay));
  e.LoadSceneNow("PhysicsDemo");
  e.RunFrames(240);
  return engine::DumpState(e);
}

TEST(ContentScene, BallRestsOnTheGroundAndTheTriggerLogsIt) {
  const nlohmann::json first = PlayPhysicsDemo();
  const nlohmann::json* ball = nullptr;
  for (const auto& o : first["objects"])
    if (o["name"] == "Ball") ball = &o;
  ASSERT_NE(ball, nullptr);
  // Ground top at -5.75, radius 0.5: resting within Box2D's contact skin.
  EXPECT_NEAR((*ball)["position"][1].get<float>(), -5.25f, 0.02f);
  EXPECT_EQ((*ball)["body"], "Dynamic");
  bool entered = false;
  for (const auto& l : first["log"]) entered |= l["text"] == "trigger Gate entered by Ball";
  EXPECT_TRUE(entered);
  // Straight down from above the gate (3 wide at the origin) to below it: through it.
  EXPECT_LT(std::abs((*ball)["position"][0].get<float>()), 1.5f);
  EXPECT_EQ(PlayPhysicsDemo(), first);  // same replay, same dump
}

}  // namespace
