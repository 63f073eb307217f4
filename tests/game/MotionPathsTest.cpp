// Moving pieces show where they will go from the level's first frame: a slider its rail, a
// rocking piece the arcs its ends sweep; the HUD's own cursor and unbounded movers get none.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"
#include "game/level/MotionPaths.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/QuietLog.h"
#include "tests/support/TempContent.h"

namespace {

using engine::GameObject;
using engine::LineRenderer;

// Opens one level holding a slider, a rocking paddle and three pieces that must stay without a
// path, then checks the lines drawn for them. The lines are gathered by object name and sorted by
// parent into the slider's rail and the paddle's arcs. Only the end points are compared, each
// worked out from the piece's position, size and limits.
TEST(MotionPathsTest, SlidersShowTheirRailAndRockersTheArcsOfTheirEnds) {
  testsupport::QuietLog quiet;
  testsupport::TempContent content("paths");
  content.Write("build.json", R"({"scenes":["Level"]})");
  content.Scene("Level", R"({"objects":[
      {"name":"HUD","children":[{"name":"Controller","components":[{"type":"MotionPaths"}]},
        {"name":"Cursor","components":[{"type":"TrignometricRotation","AngleLimit":[0,0,6],
           "RotationFrequency":[0,0,14]}]}]},
      {"name":"Rail","position":[1,2,0],"children":[
        {"name":"Slider","position":[0.5,0,0],"components":[{"type":"TrignometricMovement",
           "Distance":[2,0,0],"MovementFrequency":[1,0,0]}]}]},
      {"name":"Paddle","position":[-1,-1,0],"rotation":10,"components":[
         {"type":"BoxCollider2D","size":[3,0.3]},
         {"type":"TrignometricRotation","AngleLimit":[0,0,50],"RotationFrequency":[0,0,1.4]}]},
      {"name":"Post","components":[{"type":"TrignometricRotation","AngleLimit":[0,0,0],
         "RotationFrequency":[0,0,1]}]},
      {"name":"Flier","components":[{"type":"TrignometricTanMovement","Distance":[1,0,0],
         "MovementFrequency":[1,0,0]}]}]})");
  // Built after the scene is written, and destroyed before the temporary content.
  testsupport::ContentEngine e(content.dir);
  e.Open("Level");
  // One rail and two arcs. The HUD's cursor, the post with a zero angle limit and the tangent
  // mover add nothing.
  EXPECT_EQ(e.FindObjectOfType<game::MotionPaths>()->pathsDrawn(), 3);

  std::vector<const LineRenderer*> rail, arcs;
  e.ForEachObject([&](GameObject& o) {
    if (o.name() != "MotionPath") return;
    const auto* line = o.GetComponent<LineRenderer>();
    // Inside the lambda a failed assert leaves only this visit; the walk goes on to the next
    // object.
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->useWorldSpace);
    (o.parent() && o.parent()->name() == "Rail" ? rail : arcs).push_back(line);
  });
  ASSERT_EQ(rail.size(), 1u) << "under the slider's parent, so it rides along with it";
  // In the parent's space: the slider rests at 0.5 and swings 2 each way, so 0.5 - 2 = -1.5 and
  // 0.5 + 2 = 2.5. The rail's own position of (1, 2) must not show up here.
  EXPECT_EQ(rail[0]->positions, (std::vector<glm::vec3>{{-1.5f, 0, 0}, {2.5f, 0, 0}}));

  // Both ends of the 3-unit paddle, from 10 - 50 to 10 + 50 degrees about its pivot.
  ASSERT_EQ(arcs.size(), 2u);
  // World position of one paddle end: half the 3-unit length from the pivot at (-1, -1), with side
  // picking the end. For -40 degrees and side 1 that is about (0.149, -1.964).
  auto tip = [](float degrees, float side) {
    const float r = degrees * 3.14159265f / 180.0f;
    return glm::vec3(-1, -1, 0) + side * 1.5f * glm::vec3(std::cos(r), std::sin(r), 0);
  };
  // Order matters: the first arc found must belong to the positive end, and each arc must run from
  // the lowest angle to the highest.
  for (const auto& [arc, side] : {std::pair{arcs[0], 1.0f}, std::pair{arcs[1], -1.0f}}) {
    ASSERT_GE(arc->positionCount(), 2);
    for (const auto& [got, want] : {std::pair{arc->positions.front(), tip(-40, side)},
                                    std::pair{arc->positions.back(), tip(60, side)}}) {
      EXPECT_NEAR(got.x, want.x, 1e-4f);
      EXPECT_NEAR(got.y, want.y, 1e-4f);
    }
  }
}

}  // namespace
