// A dog level whose ink runs out keeps its sad dog on screen until the player restarts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/input/ReplaySource.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/store/Store.h"
#include "engine/ui/Slider.h"
#include "game/dogs/WaitingDog.h"
#include "game/level/GameManager.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/PackLevels.h"
#include "tests/support/QuietLog.h"
#include "tests/support/ScriptedPointer.h"

namespace {

namespace fs = std::filesystem;
const fs::path kContent = INKFALL_CONTENT_DIR;

class DogLevelsTest : public testing::Test {
 protected:
  // Declared before the engine, so it is constructed first and destroyed last, and covers the
  // engine's start-up and teardown too.
  testsupport::QuietLog quiet;
  testsupport::ContentEngine engine;
};

TEST_F(DogLevelsTest, RunningOutOfInkLeavesTheDogSadUntilARestart) {
  testsupport::ScriptedPointer* pointer = &engine.pointer();
  engine.LoadSceneNow(testsupport::FirstDogLevel());
  game::GameManager* gm = engine.FindObjectOfType<game::GameManager>();
  engine::Animator* dog = engine.FindObjectOfType<game::WaitingDog>()->animator.get();
  ASSERT_NE(dog, nullptr);
  auto at = [](float x, float y) { return testsupport::ContentEngine::ScreenOf({x, y}); };
  // Queues one pointer event and then runs one frame, so no two events of the stroke share a
  // frame.
  auto frame = [&](engine::InputEvent::Kind kind, glm::vec2 p) {
    pointer->next.push_back({kind, p});
    engine.Frame(1.0f / 60.0f);
  };
  // Most of the ink already spent; a scribble to and fro over the zone, well above the
  // shelves, dries the gauge.
  gm->inkGauge->SetValue(0.1f);
  frame(engine::InputEvent::Kind::Down, at(-4.4f, 2.4f));
  // A full gauge pays for 40 units of line, so the 0.1 left is about 4 units, less than one
  // 8.8-unit row. The gauge is checked only between rows; the 12-row cap ends the loop even if ink
  // is never spent.
  for (int row = 0; row < 12 && gm->inkGauge->value() > 0.0f; ++row) {
    const float y = 2.4f - 0.12f * static_cast<float>(row);
    for (int i = 0; i <= 30; ++i) {
      // Odd rows run backwards, so each row starts where the last ended: row 0 ends at x = 4.4,
      // and row 1 begins with t = 1, again x = 4.4.
      const float t = static_cast<float>(row % 2 == 0 ? i : 30 - i) / 30.0f;
      frame(engine::InputEvent::Kind::Move, at(-4.4f + 8.8f * t, y));
    }
  }
  ASSERT_EQ(gm->inkGauge->value(), 0.0f);
  frame(engine::InputEvent::Kind::Up, at(0, 2));
  // Gives any delayed restart or result panel time to appear before the checks.
  engine.RunFrames(300);
  EXPECT_EQ(dog->currentState(), "sad");
  EXPECT_TRUE(dog->GetBool("loss"));
  EXPECT_FALSE(gm->outcome().completed);
  EXPECT_FALSE(gm->resultPanel->activeSelf());
  EXPECT_EQ(engine.FindObjectOfType<game::GameManager>(), gm) << "no restart of its own";
}

}  // namespace
