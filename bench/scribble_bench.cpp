// What a careless player can do to a pouring tap with ink alone: a zig-zag scribble of rows
// drawn back and forth under the stream, each row overlapping the last, so drops fall into the
// pockets between its own strokes and ride along with it. Played through the real game
// headless at 60 Hz, every physics step timed (Box2D's step and the contact callbacks after it).
//
//  - scribbles of 4, 8 and 12 rows under the tap, released onto the basin floor;
//  - an 8-row scribble drawn inside a glass on a shelf, the tap pouring into it;
//  - a straight line drawn over the water resting in the basin and let fall into it.
//
// The gauge is filled again while the scribble is drawn: the bench is about the step, not ink.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchContentDir.h"
#include "bench/BenchResult.h"
#include "bench/StepStats.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Slider.h"
#include "game/GameTypes.h"
#include "game/level/GameManager.h"
#include "game/water/WaterTap.h"

// Box2D counts its time-of-impact calls here (the sweep's work, not its time).
extern int b2_toiCalls;

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesAfterRelease = 900;  // the tap's pour and the pile settling
constexpr double kStepGoalMs = 16.0;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Plan {
  const char* title;
  int rows;
  glm::vec2 topLeft;  // where the scribble starts
  float width;        // of one row
  float rowStep;      // down from one row to the next: less than a line's width, so they overlap
  bool glass;         // drawn inside a glass on a shelf
  // After the pour: a straight line drawn this many frames after the scribble's release, high
  // over the water resting in the basin, and let fall into it (0: none).
  int lineIntoPileAfter = 0;
};

constexpr glm::vec2 kPileLineFrom{-4.6f, -5.6f}, kPileLineTo{-1.0f, -5.6f};

engine::Json Scene(const Plan& plan) {
  engine::Json children = {BenchDragArea(), BenchBox("Floor", {0.0f, -8.0f}, {10.8f, 0.2f}),
                           BenchBox("WallLeft", {-5.3f, -3.5f}, {0.2f, 9.0f}),
                           BenchBox("WallRight", {5.3f, -3.5f}, {0.2f, 9.0f})};
  if (plan.glass) {
    children.push_back(BenchBox("Shelf", {0.0f, -2.99f}, {1.4f, 0.3f}));
  } else {
    // A thin stone post under the tap with a block beside it: the scribble lands on the post
    // and wedges against the block, its pockets open to the stream.
    children.push_back(BenchBox("Post", {0.0f, -1.2f}, {0.3f, 2.4f}, "stone_block"));
    children.push_back(BenchBox("Base", {0.0f, -4.0f}, {1.2f, 3.2f}, "stone_block"));
    children.push_back(BenchBox("Block", {2.5f, -2.1f}, {0.6f, 0.8f}, "stone_block"));
  }
  return BenchScene("ScribbleBench", {{"name", "ScribbleBench"}, {"children", children}});
}

// Back and forth across the row, each row a little lower; the finger moves about as fast as a
// player's scribbling hand (0.1 a frame). The finger-up releases the level and opens the tap.
std::string Replay(const Plan& plan, int& upFrame) {
  std::ostringstream r;
  r << "inkfall-replay 1\nscreen 1080 1920\ncoords world\n";
  std::vector<glm::vec2> corners;
  for (int row = 0; row <= plan.rows; ++row) {
    const float y = plan.topLeft.y - plan.rowStep * static_cast<float>(row);
    const float x = plan.topLeft.x + (row % 2 ? plan.width : 0.0f);
    corners.emplace_back(x, y);
  }
  int frame = 10;
  r << frame << " down " << corners[0].x << ' ' << corners[0].y << '\n';
  for (size_t i = 1; i < corners.size(); ++i) {
    const glm::vec2 a = corners[i - 1], b = corners[i];
    const int moves = std::max(1, static_cast<int>(glm::distance(a, b) / 0.1f));
    for (int m = 1; m <= moves; ++m) {
      const glm::vec2 p = a + (b - a) * (static_cast<float>(m) / static_cast<float>(moves));
      r << ++frame << " move " << p.x << ' ' << p.y << '\n';
    }
  }
  upFrame = ++frame;
  r << upFrame << " up\n";
  if (plan.lineIntoPileAfter > 0) {
    frame = upFrame + plan.lineIntoPileAfter;
    r << frame << " down " << kPileLineFrom.x << ' ' << kPileLineFrom.y << '\n';
    const int moves = static_cast<int>(glm::distance(kPileLineFrom, kPileLineTo) / 0.1f);
    for (int m = 1; m <= moves; ++m) {
      const glm::vec2 p = kPileLineFrom + (kPileLineTo - kPileLineFrom) *
                                              (static_cast<float>(m) / static_cast<float>(moves));
      r << ++frame << " move " << p.x << ' ' << p.y << '\n';
    }
    r << ++frame << " up\n";
  }
  return r.str();
}

using Stats = StepStats;
constexpr auto Of = StepStatsOf;

void Run(benchmark::State& state, const char* key, const Plan& plan) {
  engine::Log::SetEcho(false);
  const bool trace = std::getenv("INKFALL_SCRIBBLE_TRACE") != nullptr;
  for (auto _ : state) {
    BenchContentDir content("ScribbleBench", Scene(plan));
    engine::EngineConfig cfg;
    cfg.contentDir = content.dir;
    engine::Engine e(cfg);
    game::RegisterGameTypes(e.types());
    int upFrame = 0;
    FeedReplay(e, Replay(plan, upFrame), "scribble");
    e.LoadSceneNow("ScribbleBench");
    const glm::quat upright(1, 0, 0, 0);
    const glm::vec2 tapAt = plan.glass ? glm::vec2(0.0f, 1.0f) : glm::vec2(0.6f, 4.6f);
    engine::GameObject* tap = e.Instantiate("Tap", {tapAt.x, tapAt.y, 0.0f}, upright);
    tap->GetComponent<game::WaterTap>()->TapClosingTime = 10.0f;
    // A level needs a glass to pour for; without the scribble's own, one off to the side.
    e.Instantiate("Glass", plan.glass ? glm::vec3(0.0f, -2.0f, 0.0f) : glm::vec3(4.0f, -7.0f, 0.0f),
                  upright);
    e.Instantiate("LevelHUD");
    const engine::Handle<game::GameManager> gm = e.FindObjectOfType<game::GameManager>();
    if (!gm) {
      state.SkipWithError("the bench level has no level controller");
      return;
    }

    Clock::time_point mark;
    std::vector<double> steps;
    e.SetPhaseObserver([&](engine::FramePhase phase) {
      if (phase == engine::FramePhase::PhysicsBegin) {
        b2_toiCalls = 0;
        mark = Clock::now();
      }
      if (phase != engine::FramePhase::PhysicsEnd) return;
      steps.push_back(Ms(Clock::now() - mark));
      if (trace && steps.back() > kStepGoalMs / 4) {
        const b2Profile& p = e.physics().world().GetProfile();
        std::printf(
            "  step %zu: %.2f ms; Box2D collide %.2f, solve %.2f, continuous %.2f, "
            "pairs %.2f; %d contacts, %d time-of-impact calls, %d hits, %lld drops caught so far\n",
            steps.size(), steps.back(), p.collide, p.solve, p.solveTOI, p.broadphase,
            e.physics().world().GetContactCount(), b2_toiCalls, e.physics().sweepHits(),
            e.physics().caughtDrops());
      }
    });
    std::vector<double> frames;
    double total = 0;
    int drops = 0, contacts = 0;  // at the fullest
    auto count = [&] {
      return static_cast<int>(e.FindGameObjectsWithTag("DynamicParticle").size() +
                              e.FindGameObjectsWithTag("InGlassWater").size());
    };
    // Until the level ends (its result shown, the scene left) or the pour has settled.
    for (int frame = 0; frame < upFrame + kFramesAfterRelease && gm; ++frame) {
      const bool drawing = frame < upFrame || (plan.lineIntoPileAfter > 0 &&
                                               frame > upFrame + plan.lineIntoPileAfter - 2);
      if (drawing && gm->inkGauge) gm->inkGauge->SetValue(1.0f);
      const auto t0 = Clock::now();
      e.Frame(kFrame);
      frames.push_back(Ms(Clock::now() - t0));
      total += frames.back();
      if (frame % 30 == 0 && gm) {
        drops = std::max(drops, count());
        contacts = std::max(contacts, e.physics().world().GetContactCount());
      }
    }
    e.SetPhaseObserver(nullptr);
    state.SetIterationTime(total / 1000.0);
    const Stats s = Of(steps), f = Of(frames);
    std::printf("\n%s: %zu frames, at most %d drops and %d Box2D contacts\n", plan.title,
                frames.size(), drops, contacts);
    std::printf(
        "  physics step ms over %zu steps: median %.3f, p99 %.3f, longest %.3f "
        "(goal <= %.0f: %s)\n",
        steps.size(), s.median, s.p99, s.max, kStepGoalMs,
        s.max <= kStepGoalMs ? "met" : "NOT met");
    std::printf("  whole frame ms: median %.3f, longest %.3f\n", f.median, f.max);
    BenchResult(key)
        .Add("step_median_ms", s.median)
        .Add("step_p99_ms", s.p99)
        .Add("step_max_ms", s.max)
        .Ratio("step_max_over_goal", s.max, kStepGoalMs)
        .Add("frame_median_ms", f.median)
        .Add("frame_max_ms", f.max)
        .Count("frames", static_cast<long long>(frames.size()))
        .Count("drops", drops)
        .Count("contacts", contacts)
        .Print();
    state.counters["step_max_ms"] = s.max;
  }
}

void BM_Scribble4Rows(benchmark::State& state) {
  Run(state, "scribble_4_rows",
      {"4-row scribble under the tap", 4, {-0.4f, 2.0f}, 2.0f, 0.3f, false});
}
void BM_Scribble8Rows(benchmark::State& state) {
  Run(state, "scribble_8_rows",
      {"8-row scribble under the tap", 8, {-0.4f, 2.0f}, 2.0f, 0.3f, false});
}
void BM_Scribble12Rows(benchmark::State& state) {
  Run(state, "scribble_12_rows",
      {"12-row scribble under the tap", 12, {-0.4f, 2.0f}, 2.0f, 0.3f, false});
}
void BM_LineIntoARestingPile(benchmark::State& state) {
  // A short stroke on the basin floor opens the tap; the water spreads over the basin, and a
  // line drawn over it falls into the resting pile.
  Run(state, "line_into_resting_pile",
      {"line dropped into resting water", 1, {3.0f, -7.6f}, 0.6f, 0.0f, false, 720});
}
void BM_ScribbleInAGlass(benchmark::State& state) {
  Run(state, "scribble_in_a_glass",
      {"8-row scribble inside a glass", 8, {-0.35f, -1.2f}, 0.7f, 0.08f, true});
}

BENCHMARK(BM_Scribble4Rows)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scribble8Rows)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scribble12Rows)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineIntoARestingPile)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScribbleInAGlass)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
