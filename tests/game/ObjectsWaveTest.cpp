// The trigonometric movers of level objects: position, rotation and scale on sine, cosine and
// tangent curves of the scene clock.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/objects/SineMover.h"
#include "game/objects/SineRotator.h"
#include "game/objects/SineScaler.h"
#include "game/objects/TangentMover.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/QuietLog.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace game;

namespace {

// Steps a real engine frame by frame and compares the transforms that the sine and tangent
// components write with values worked out by hand. The tests on the fixture's engine give an
// object a known pose, set amplitude and frequency before the first frame runs, then move the
// scene clock on. Frequencies are in radians per second, so kPi gives a period of 2 s. The reload
// test writes a scene file and loads it into an engine of its own.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTol = 2e-3f;

class WaveMotionTest : public ::testing::Test {
 protected:
  // Runs frames until the scene clock reads t (frames of at most 0.25 s).
  void AdvanceTo(float t) {
    // The last frame is cut to the time left, and the 1e-5 slack ends the loop when summed floats
    // stop a hair short of t. A t already passed runs no frame.
    while (e.time().timeSinceLevelLoad < t - 1e-5f)
      e.Frame(std::min(0.25f, t - e.time().timeSinceLevelLoad));
  }
  GameObject& Make(glm::vec3 position, glm::vec3 euler = glm::vec3(0),
                   glm::vec3 scale = glm::vec3(1)) {
    GameObject& o = e.CreateObject("Animated");
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalEulerAngles(euler);
    o.transform().SetLocalScale(scale);
    return o;
  }
  // Declared before the engine, so it is built first and destroyed last.
  testsupport::QuietLog quiet;
  testsupport::ContentEngine e;
};

struct CurveCase {
  const char* what;
  float t;
  glm::vec3 expected;
};

TEST_F(WaveMotionTest, MovementFollowsSineAndCosineForCircular) {
  auto& swing = Make({2, 3, 0}).AddComponent<SineMover>();
  swing.amplitude = {1, 0, 0};
  swing.frequency = {kPi, 0, 0};
  auto& circle = Make({0, 0, 0}).AddComponent<SineMover>();
  circle.amplitude = {2, 2, 0};
  circle.frequency = {kPi / 2, kPi / 2, 0};
  circle.circular = true;

  // Swing: 1 unit each side of x = 2 with a 2 s period, at its start at t = 1 and 2.
  // Circle: radius 2 around the start, starting 2 above it (cos 0 = 1).
  const CurveCase swingCases[] = {{"quarter", 0.5f, {3, 3, 0}},
                                  {"half", 1.0f, {2, 3, 0}},
                                  {"three quarters", 1.5f, {1, 3, 0}},
                                  {"full", 2.0f, {2, 3, 0}}};
  // x follows the sine and y the cosine: at 0.5 s both are 2 * sin(pi / 4) = 1.41. The circle's
  // period is 4 s, so it has made only half a turn at "full". Only the times in swingCases drive
  // the clock, so both tables must list the same ones.
  const CurveCase circleCases[] = {{"quarter", 0.5f, {std::sqrt(2.0f), std::sqrt(2.0f), 0}},
                                   {"half", 1.0f, {2, 0, 0}},
                                   {"three quarters", 1.5f, {std::sqrt(2.0f), -std::sqrt(2.0f), 0}},
                                   {"full", 2.0f, {0, -2, 0}}};
  for (int i = 0; i < 4; ++i) {
    AdvanceTo(swingCases[i].t);
    SCOPED_TRACE(swingCases[i].what);
    const glm::vec3 s = swing.transform().localPosition();
    const glm::vec3 c = circle.transform().localPosition();
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(s[a], swingCases[i].expected[a], kTol) << "swing axis " << a;
      EXPECT_NEAR(c[a], circleCases[i].expected[a], kTol) << "circle axis " << a;
    }
  }
}

TEST_F(WaveMotionTest, TangentMoverIgnoresCircularAndRepeatsEveryPiOverFrequency) {
  auto& plain = Make({1, 1, 0}).AddComponent<TangentMover>();
  auto& flagged = Make({1, 1, 0}).AddComponent<TangentMover>();
  for (auto* m : {&plain, &flagged}) {
    m->amplitude = {0.5f, 1, 0};
    m->frequency = {1, 1, 0};
  }
  flagged.circular = true;
  // The last time lies one tangent period after 1.0, so both give tan 1 = 1.557 and y = 2.557. The
  // samples keep away from the pole at pi / 2, but the curve is already steep at 1, which
  // magnifies clock error; hence the wider tolerance.
  for (float t : {0.25f, 0.5f, 1.0f, 1.0f + kPi}) {
    AdvanceTo(t);
    SCOPED_TRACE(t);
    const float expectedTan = std::tan(std::fmod(t, kPi));
    EXPECT_NEAR(plain.transform().localPosition().x, 1 + 0.5f * expectedTan, 5e-3f);
    EXPECT_NEAR(plain.transform().localPosition().y, 1 + expectedTan, 5e-3f);
    EXPECT_EQ(flagged.transform().localPosition(), plain.transform().localPosition());
  }
}

TEST_F(WaveMotionTest, ScalePulsesAroundStartScale) {
  auto& pulse = Make({0, 0, 0}).AddComponent<SineScaler>();
  pulse.amplitude = {0.1f, 0.1f, 0};
  pulse.frequency = {2, 2, 0};
  float lo = 10, hi = -10;
  for (int i = 0; i < 240; ++i) {  // 4 s, more than one 3.14 s period
    e.Frame(1.0f / 60.0f);
    const glm::vec3 s = pulse.transform().localScale();
    lo = std::min(lo, s.x);
    hi = std::max(hi, s.x);
    // Exact comparison works because x and y share start, amplitude and frequency, while z has no
    // amplitude.
    ASSERT_EQ(s.x, s.y);
    ASSERT_EQ(s.z, 1.0f);
  }
  EXPECT_NEAR(lo, 0.9f, kTol);
  EXPECT_NEAR(hi, 1.1f, kTol);
  AdvanceTo(kPi / 4);  // sin(pi / 2) = 1
  EXPECT_NEAR(pulse.transform().localScale().x, 1.1f, kTol);
}

TEST_F(WaveMotionTest, RotationRocksAboutStartAngleAndSkipsZeroVectors) {
  struct Case {
    const char* what;
    glm::vec3 amplitude, frequency;
    bool turns;
  } cases[] = {
      {"rocks", {0, 0, 15}, {0, 0, 10}, true},
      {"zero frequency", {0, 0, 15}, {0, 0, 0}, false},
      {"zero limit", {0, 0, 0}, {0, 0, 10}, false},
      {"tiny frequency counts as zero", {0, 0, 15}, {0, 0, 5e-6f}, false},
  };
  std::vector<SineRotator*> rotors;
  for (const auto& c : cases) {
    auto& r = Make({0, 0, 0}, {0, 0, 30}).AddComponent<SineRotator>();
    r.amplitude = c.amplitude;
    r.frequency = c.frequency;
    rotors.push_back(&r);
  }
  e.Frame(1.0f / 60.0f);
  // Whatever else turns a guarded object keeps its turn.
  for (size_t i = 0; i < rotors.size(); ++i)
    if (!cases[i].turns) rotors[i]->transform().SetLocalEulerAngles({0, 0, 50});
  const float t = kPi / 20;  // sin(10 t) = 1
  AdvanceTo(t);
  for (size_t i = 0; i < rotors.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    const float z = rotors[i]->transform().localEulerAngles().z;
    // The turning case reads 30 + 15 * 1 = 45. A guarded rotator that still wrote its curve would
    // pull the object back to about 30, so 50 proves it writes nothing.
    EXPECT_NEAR(z, cases[i].turns ? 45.0f : 50.0f, 0.05f);
  }
  // Two seconds cover about three periods of 0.63 s. The swing from 15 to 45 never crosses 0 or
  // 360, so plain min and max are enough.
  float lo = 360, hi = 0;
  for (int i = 0; i < 120; ++i) {
    e.Frame(1.0f / 60.0f);
    const float z = rotors[0]->transform().localEulerAngles().z;
    lo = std::min(lo, z);
    hi = std::max(hi, z);
  }
  EXPECT_NEAR(lo, 15.0f, 0.1f);
  EXPECT_NEAR(hi, 45.0f, 0.1f);
}

TEST_F(WaveMotionTest, ZeroParametersPinTheObjectAndMovedObjectsSnapBack) {
  auto& pinned = Make({4, 5, 0}).AddComponent<SineMover>();
  auto& swing = Make({0, 0, 0}).AddComponent<SineMover>();
  swing.amplitude = {1, 0, 0};
  swing.frequency = {kPi, 0, 0};
  AdvanceTo(0.25f);
  // Unlike the rotator, a mover with zero parameters still writes its start position, so this
  // displacement must be gone after the next frames.
  pinned.transform().SetLocalPosition({9, 9, 9});
  swing.transform().SetLocalPosition({7, 7, 7});
  AdvanceTo(0.5f);
  EXPECT_EQ(pinned.transform().localPosition(), glm::vec3(4, 5, 0));
  EXPECT_NEAR(swing.transform().localPosition().x, 1.0f, kTol);
  EXPECT_EQ(swing.transform().localPosition().y, 0.0f);
}

TEST_F(WaveMotionTest, ReenabledAnimatorKeepsItsStartAndFollowsTheSceneClock) {
  auto& swing = Make({0, 0, 0}).AddComponent<SineMover>();
  swing.amplitude = {1, 0, 0};
  swing.frequency = {kPi, 0, 0};
  AdvanceTo(0.25f);
  swing.SetEnabled(false);
  AdvanceTo(1.0f);
  swing.transform().SetLocalPosition({5, 0, 0});  // would be a new start if captured again
  swing.SetEnabled(true);
  AdvanceTo(1.5f);
  // sin(1.5 pi) = -1 around the first start, 0. A start captured again would give 4, and a curve
  // paused while disabled would give about 0.71.
  EXPECT_NEAR(swing.transform().localPosition().x, -1.0f, kTol);
}

TEST_F(WaveMotionTest, SceneReloadRestartsTheCurve) {
  const auto dir = testsupport::FreshTempDir("anim");
  ASSERT_FALSE(dir.empty());
  std::filesystem::create_directories(dir / "scenes");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // engine reads it.
  std::ofstream(dir / "scenes" / "A.json") << R"({"objects":[{"name":"Bob","position":[0,0,0],
      "components":[{"type":"TrignometricMovement","Distance":[0,1,0],"MovementFrequency":[0,1.5708,0]}]}]})";
  testsupport::ContentEngine local(dir);
  local.LoadSceneNow("A");
  local.RunFrames(60);  // 1 s in: sin(pi / 2) = 1
  EXPECT_NEAR(local.Find("Bob")->transform().localPosition().y, 1.0f, kTol);
  local.LoadSceneNow("A");
  local.Frame(1.0f / 60.0f);
  // One frame into the new curve y is about 0.026; had the clock run on from the first load, it
  // would still be near 1.
  EXPECT_NEAR(local.Find("Bob")->transform().localPosition().y, std::sin(1.5708f / 60.0f), kTol);
  std::filesystem::remove_all(dir);
}

}  // namespace
