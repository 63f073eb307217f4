// The worst a player can do to the physics with ink alone: strokes drawn on top of each other
// until the lines pile up. Played through the real game in the Sandbox, headless at 60 Hz, with
// every physics step timed (Box2D's step and the contact callbacks after it).
//
//  - "20 strokes": 20 strokes of about 200 points along the same arc, one every 100 frames,
//    the gauge filled again before each (a Sandbox with a larger gauge);
//  - "shipped gauge": the Sandbox's own gauge spent as 10 slow strokes piled in one place.
//
// INKFALL_PILE_UNMERGED=1 gives every released line back one shape per segment and no
// continuous collision, to see what merging the chain saves.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Slider.h"
#include "game/GameTypes.h"
#include "game/level/GameManager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kPi = 3.14159265f;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Plan {
  const char* key;
  const char* title;
  int strokes;
  float unitsPerFrame;  // finger speed
  int framesApart;      // from one press to the next
  bool refill;          // a larger gauge: full again before each stroke
};

// An arc of about 4.2 units over the Sandbox's open middle: ~210 points at 0.02.
glm::vec2 ArcPoint(float t) {
  const float a = (190.0f + 150.0f * t) * kPi / 180.0f;
  return glm::vec2(0.6f, 1.0f) + 1.6f * glm::vec2(std::cos(a), std::sin(a));
}

std::string Replay(const Plan& plan, std::vector<int>& presses) {
  std::ostringstream r;
  r << "inkfall-replay 1\nscreen 1080 1920\ncoords world\n";
  const float length = 1.6f * 150.0f * kPi / 180.0f;
  const int moves = static_cast<int>(std::ceil(length / plan.unitsPerFrame));
  for (int s = 0; s < plan.strokes; ++s) {
    const int first = 10 + s * plan.framesApart;
    presses.push_back(first);
    const glm::vec2 p0 = ArcPoint(0);
    r << first << " down " << p0.x << ' ' << p0.y << '\n';
    for (int i = 1; i <= moves; ++i) {
      const glm::vec2 p = ArcPoint(static_cast<float>(i) / static_cast<float>(moves));
      r << first + i << " move " << p.x << ' ' << p.y << '\n';
    }
    r << first + moves + 1 << " up\n";
  }
  return r.str();
}

using Stats = StepStats;
constexpr auto Of = StepStatsOf;

void Run(benchmark::State& state, const Plan& plan) {
  engine::Log::SetEcho(false);
  const bool unmerged = std::getenv("INKFALL_PILE_UNMERGED") != nullptr;
  for (auto _ : state) {
    engine::Engine e;
    game::RegisterGameTypes(e.types());
    std::vector<int> presses;
    FeedReplay(e, Replay(plan, presses), "pile");
    e.LoadSceneNow("Sandbox");
    const engine::Handle<game::GameManager> gm = e.FindObjectOfType<game::GameManager>();
    if (!gm) {
      state.SkipWithError("the Sandbox has no level controller");
      return;
    }

    Clock::time_point mark;
    std::vector<double> steps, box2d;
    e.SetPhaseObserver([&](engine::FramePhase phase) {
      if (phase == engine::FramePhase::PhysicsBegin) mark = Clock::now();
      if (phase == engine::FramePhase::PhysicsEnd) {
        steps.push_back(Ms(Clock::now() - mark));
        box2d.push_back(e.physics().world().GetProfile().step);
      }
    });
    const int frames = presses.back() + plan.framesApart + 300;  // and the pile settling
    size_t next = 0;
    double total = 0;
    std::vector<double> frameMs;
    for (int frame = 0; frame < frames; ++frame) {
      if (plan.refill && next < presses.size() && frame + 1 == presses[next] && gm->inkGauge) {
        gm->inkGauge->SetValue(1.0f);
        ++next;
      }
      const auto t0 = Clock::now();
      e.Frame(kFrame);
      frameMs.push_back(Ms(Clock::now() - t0));
      total += frameMs.back();
      if (unmerged)
        for (const auto& line : gm->finishedLines)
          if (auto* rb = line ? line->GetComponent<engine::Rigidbody2D>() : nullptr) {
            rb->SetMergeChildCircles(false);
            rb->SetIsBullet(false);
          }
    }
    e.SetPhaseObserver(nullptr);
    state.SetIterationTime(total / 1000.0);

    size_t segments = 0;
    int shapes = 0;
    for (const auto& line : gm->finishedLines) {
      if (!line) continue;
      segments += line->children().size();
      for (const auto& segment : line->children())
        if (auto* c = segment->GetComponent<engine::CircleCollider2D>()) shapes += c->shapeCount();
    }
    const Stats s = Of(steps), b = Of(box2d), f = Of(frameMs);
    std::printf("\n%s%s: %zu lines, %zu segments, %d physical shapes, ink left %.2f\n", plan.title,
                unmerged ? " (unmerged lines)" : "", gm->finishedLines.size(), segments, shapes,
                gm->inkGauge ? gm->inkGauge->value() : 0.0f);
    std::printf(
        "  physics step ms over %zu steps: median %.3f, p99 %.3f, longest %.3f (goal <= 16: %s)\n",
        steps.size(), s.median, s.p99, s.max, s.max <= 16.0 ? "met" : "NOT met");
    std::printf(
        "  of which Box2D's own step: median %.3f, p99 %.3f, longest %.3f; contacts at the end "
        "%d\n",
        b.median, b.p99, b.max, e.physics().world().GetContactCount());
    std::printf(
        "  whole frame ms (physics, game, draw list): median %.3f, p99 %.3f, longest %.3f\n",
        f.median, f.p99, f.max);
    BenchResult(plan.key)
        .Add("step_median_ms", s.median)
        .Add("step_p99_ms", s.p99)
        .Add("step_max_ms", s.max)
        .Ratio("step_max_over_goal", s.max, 16.0)
        .Add("frame_median_ms", f.median)
        .Add("frame_max_ms", f.max)
        .Count("lines", static_cast<long long>(gm->finishedLines.size()))
        .Count("shapes", shapes)
        .Print();
    state.counters["step_median_ms"] = s.median;
    state.counters["step_p99_ms"] = s.p99;
    state.counters["step_max_ms"] = s.max;
  }
}

void BM_TwentyStrokesOnOneArc(benchmark::State& state) {
  Run(state, {"pile_20_strokes", "20 strokes of ~210 points on one arc, 100 frames apart", 20,
              0.05f, 100, true});
}
void BM_ShippedGaugeAsTenSlowStrokes(benchmark::State& state) {
  Run(state, {"pile_shipped_gauge", "the shipped gauge as 10 slow strokes piled in one place", 10,
              0.025f, 200, false});
}

BENCHMARK(BM_TwentyStrokesOnOneArc)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShippedGaugeAsTenSlowStrokes)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
