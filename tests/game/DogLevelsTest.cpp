// The shipped dog levels against the tries that must not win them: every careless stroke
// recorded beside a solution leaves its level unwon, and a level whose ink runs out keeps its
// sad dog on screen until the player restarts it.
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
#include "game/GameTypes.h"
#include "game/dogs/NewDogHead.h"
#include "game/level/GameManager.h"
#include "tests/support/ScriptedPointer.h"

namespace {

namespace fs = std::filesystem;
const fs::path kContent = INKFALL_CONTENT_DIR;

std::vector<fs::path> CarelessTries() {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(kContent / "solutions"))
    if (entry.path().string().ends_with(".careless.replay")) out.push_back(entry.path());
  std::sort(out.begin(), out.end());
#ifdef __SANITIZE_ADDRESS__
  // The sanitized pass plays a sample: every third try.
  std::vector<fs::path> sample;
  for (size_t i = 1; i < out.size(); i += 3) sample.push_back(out[i]);
  out = sample;
#endif
  return out;
}

std::string LevelOf(const fs::path& replay) {
  const std::string name = replay.filename().string();
  return name.substr(0, name.find('.'));
}

class DogLevelsTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    game::RegisterGameTypes(engine.types());
    engine.SetStore(std::make_unique<engine::MemoryStore>());
  }
  void TearDown() override {
    engine::Log::SetEcho(true);
    engine::Log::Clear();
  }
  engine::Engine engine;
};

class CarelessTry : public testing::TestWithParam<fs::path> {
 protected:
  void SetUp() override { engine::Log::SetEcho(false); }
  void TearDown() override {
    engine::Log::SetEcho(true);
    engine::Log::Clear();
  }
};

TEST_P(CarelessTry, LeavesTheLevelUnwon) {
  engine::Engine e;
  game::RegisterGameTypes(e.types());
  e.SetStore(std::make_unique<engine::MemoryStore>());
  auto replay = engine::ReplaySource::FromFile(GetParam());
  replay->SetScreenSize({e.screen().width, e.screen().height});
  replay->SetWorldToScreen(engine::Camera::MainWorldToScreen(e));
  e.SetInputSource(std::move(replay));
  e.LoadSceneNow(LevelOf(GetParam()));
  const engine::Handle<game::GameManager> gm = e.FindObjectOfType<game::GameManager>();
  ASSERT_TRUE(gm);
  const int needed = gm->DogsData->CountFor(std::stoi(LevelOf(GetParam()))).value_or(-1);
  ASSERT_GT(needed, 0) << "not a dog level";
  // Twenty seconds: far longer than any solution needs to land.
  e.RunFrames(1200);
  ASSERT_TRUE(gm) << "the level was restarted";
  EXPECT_LT(gm->PenCapacity->value(), 1.0f) << "the careless try drew nothing";
  EXPECT_FALSE(gm->completeds) << gm->DogsCount << " of " << needed << " dogs reached";
  EXPECT_FALSE(gm->LevComp->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(ShippedDogLevels, CarelessTry, testing::ValuesIn(CarelessTries()),
                         [](const testing::TestParamInfo<fs::path>& info) {
                           return "Level" + LevelOf(info.param);
                         });

TEST_F(DogLevelsTest, RunningOutOfInkLeavesTheDogSadUntilARestart) {
  auto source = std::make_unique<testsupport::ScriptedPointer>();
  testsupport::ScriptedPointer* pointer = source.get();
  engine.SetInputSource(std::move(source));
  engine.LoadSceneNow("9");
  game::GameManager* gm = engine.FindObjectOfType<game::GameManager>();
  engine::Animator* dog = engine.FindObjectOfType<game::NewDogHead>()->DogHeadAnimation.get();
  ASSERT_NE(dog, nullptr);
  auto at = [](float x, float y) { return glm::vec2(540.0f + x * 100.0f, 960.0f - y * 100.0f); };
  auto frame = [&](engine::InputEvent::Kind kind, glm::vec2 p) {
    pointer->next.push_back({kind, p});
    engine.Frame(1.0f / 60.0f);
  };
  // Most of the ink already spent; a scribble to and fro over the zone, well above the
  // shelves, dries the gauge.
  gm->PenCapacity->SetValue(0.1f);
  frame(engine::InputEvent::Kind::Down, at(-4.4f, 2.4f));
  for (int row = 0; row < 12 && gm->PenCapacity->value() > 0.0f; ++row) {
    const float y = 2.4f - 0.12f * static_cast<float>(row);
    for (int i = 0; i <= 30; ++i) {
      const float t = static_cast<float>(row % 2 == 0 ? i : 30 - i) / 30.0f;
      frame(engine::InputEvent::Kind::Move, at(-4.4f + 8.8f * t, y));
    }
  }
  ASSERT_EQ(gm->PenCapacity->value(), 0.0f);
  frame(engine::InputEvent::Kind::Up, at(0, 2));
  engine.RunFrames(300);
  EXPECT_EQ(dog->currentState(), "sad");
  EXPECT_TRUE(dog->GetBool("loss"));
  EXPECT_FALSE(gm->completeds);
  EXPECT_FALSE(gm->LevComp->activeSelf());
  EXPECT_EQ(engine.FindObjectOfType<game::GameManager>(), gm) << "no restart of its own";
}

}  // namespace
