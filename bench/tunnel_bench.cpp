// Water against a drawn line, played headless at 60 Hz through the real game: a slanted line
// drawn by a replayed stroke in a basin, resting on three posts, and two taps pouring 1,000
// drops onto it, one from 3.5 above the line, one from 6. The space under the line between the
// end posts is closed, so a drop found there came through the line. Counted every frame: drops
// that cross the line's middle from above to below there, and at the end, drops under it.
// Both must stay 0.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchContentDir.h"
#include "bench/BenchResult.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderBackend.h"
#include "game/GameTypes.h"
#include "game/level/GameManager.h"
#include "game/water/WaterTap.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kPourSeconds = 10.0f;  // per tap: 500 steps, so two taps make 1,000 drops
constexpr int kSettledFrames = 180;
constexpr float kLineRadius = 0.1f;  // a drawn line's circles
constexpr float kSpoutDrop = 0.68f;  // the tap template's spout sits this far below the tap
// The line runs from over the left wall's post down to the middle of the basin; what runs off
// its low end falls into the basin's right half, far below it.
const glm::vec2 kLineFrom{-4.8f, 0.5f}, kLineTo{1.0f, -1.5f};
// Wide posts under the line's ends close the space under it with the floor: only drops
// between their inner faces count. Water may push the line some way down its slope: the high
// end's post is wider.
constexpr float kPostLeft = -4.2f, kPostLeftWidth = 1.2f, kPostRight = 0.7f, kPostRightWidth = 0.6f;
constexpr float kInsideLeft = kPostLeft + kPostLeftWidth / 2,
                kInsideRight = kPostRight - kPostRightWidth / 2;
struct TapPlace {
  float x;
  float height;  // of the spout above the line's top
};
constexpr TapPlace kTaps[] = {{-2.9f, 3.5f}, {-0.6f, 6.0f}};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Height of the stroke's path at x.
float StrokeY(float x) {
  const float t = (x - kLineFrom.x) / (kLineTo.x - kLineFrom.x);
  return kLineFrom.y + (kLineTo.y - kLineFrom.y) * t;
}

// The bench scene: camera, background and the level's fixed parts.
struct BenchContent {
  // Camera, background, draw zone, a closed basin with posts under the line, and a shelf up in a
  // corner for the one glass the taps need to know how long to pour.
  static engine::Json Scene() {
    // Posts from the floor to a little under the line, so the stroke passes over them and
    // the line drops onto them.
    auto post = [](const char* name, float x, float width) {
      // The line falls to the right: under the post's right edge it is lowest.
      const float top = StrokeY(x + width / 2) - kLineRadius - 0.05f, bottom = -7.9f;
      return BenchBox(name, {x, (top + bottom) / 2}, {width, top - bottom});
    };
    engine::Json level = {{"name", "TunnelBench"},
                          {"children",
                           {BenchDragArea(), BenchBox("Floor", {0.0f, -8.0f}, {10.8f, 0.2f}),
                            BenchBox("WallLeft", {-5.35f, -2.0f}, {0.2f, 12.0f}),
                            BenchBox("WallRight", {5.35f, -2.0f}, {0.2f, 12.0f}),
                            post("PostLeft", kPostLeft, kPostLeftWidth),
                            post("PostMiddle", (kInsideLeft + kInsideRight) / 2, 0.2f),
                            post("PostRight", kPostRight, kPostRightWidth),
                            BenchBox("GlassShelf", {4.3f, 5.0f}, {1.4f, 0.3f})}}};
    return BenchScene("TunnelBench", std::move(level));
  }
};

// The line from wall to wall; the finger-up releases the level and opens the taps.
std::string StrokeReplay() {
  std::ostringstream r;
  r << "inkfall-replay 1\nscreen 1080 1920\ncoords world\n";
  const int first = 10, moves = 40;
  r << first << " down " << kLineFrom.x << ' ' << kLineFrom.y << '\n';
  for (int i = 1; i <= moves; ++i) {
    const glm::vec2 p = kLineFrom + (kLineTo - kLineFrom) * (static_cast<float>(i) / moves);
    r << first + i << " move " << p.x << ' ' << p.y << '\n';
  }
  r << first + moves + 1 << " up\n";
  return r.str();
}

class NullBackend : public engine::RenderBackend {
 public:
  glm::ivec2 OutputSize() const override { return {1080, 1920}; }
  void Draw(const engine::DrawList&) override {}
  bool SaveScreenshot(const std::string&) override { return false; }
  glm::ivec2 MeasureText(const std::string& text, const std::string&, int pixelSize) override {
    return {static_cast<int>(text.size()) * pixelSize / 2, pixelSize};
  }
  glm::ivec2 ImageSize(const std::string&) override { return {0, 0}; }
};

// The line's middle as its segments now stand, left to right.
class LinePath {
 public:
  explicit LinePath(const engine::GameObject& line) {
    for (const auto& child : line.children()) {
      const glm::vec3 p = child->transform().position();
      points_.emplace_back(p.x, p.y);
    }
    std::sort(points_.begin(), points_.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; });
  }
  bool empty() const { return points_.size() < 2; }
  // Height of the middle at x, when x is within the span and between the end posts.
  std::optional<float> YAt(float x) const {
    if (empty() || x < points_.front().x || x > points_.back().x) return std::nullopt;
    if (x < kInsideLeft || x > kInsideRight) return std::nullopt;
    auto hi = std::lower_bound(points_.begin(), points_.end(), x,
                               [](glm::vec2 p, float v) { return p.x < v; });
    if (hi == points_.begin()) return hi->y;
    const glm::vec2 a = *(hi - 1), b = *hi;
    const float t = b.x > a.x ? (x - a.x) / (b.x - a.x) : 0.0f;
    return a.y + (b.y - a.y) * t;
  }

 private:
  std::vector<glm::vec2> points_;
};

void BM_Tunnel(benchmark::State& state) {
  engine::Log::SetEcho(false);
  for (auto _ : state) {
    BenchContentDir content("TunnelBench", BenchContent::Scene());
    engine::EngineConfig cfg;
    cfg.contentDir = content.dir;
    engine::Engine e(cfg);
    game::RegisterGameTypes(e.types());
    e.SetRenderBackend(std::make_unique<NullBackend>());
    FeedReplay(e, StrokeReplay(), "stroke");
    e.LoadSceneNow("TunnelBench");

    const glm::quat upright(1, 0, 0, 0);
    std::vector<engine::GameObject*> taps;
    for (const TapPlace& t : kTaps) {
      const float y = StrokeY(t.x) + kLineRadius + t.height + kSpoutDrop;
      engine::GameObject* tap = e.Instantiate("Tap", {t.x, y, 0.0f}, upright);
      tap->GetComponent<game::WaterTap>()->TapClosingTime = kPourSeconds;  // one glass
      taps.push_back(tap);
    }
    e.Instantiate("Glass", {4.3f, 5.99f, 0.0f}, upright);
    e.Instantiate("LevelHUD");
    const engine::Handle<game::GameManager> gm = e.FindObjectOfType<game::GameManager>();

    // Per drop: which side of the line's middle it was last seen on, within the span.
    std::map<const engine::GameObject*, bool> above;
    std::map<const engine::GameObject*, int> tapOf;
    int crossings[2] = {0, 0};
    float fastest[2] = {0, 0};  // speed of a drop just above the line
    auto open = [&] {
      return std::any_of(taps.begin(), taps.end(), [](engine::GameObject* t) {
        return t->GetComponent<game::WaterTap>()->enabled();
      });
    };
    bool poured = false;
    int settledLeft = kSettledFrames, frame = 0;
    double total = 0;
    std::vector<engine::GameObject*> drops;
    while (settledLeft > 0 && frame < 60 * 60) {
      const auto t0 = Clock::now();
      e.Frame(kFrame);
      total += Ms(Clock::now() - t0);
      ++frame;
      if (!gm) {
        state.SkipWithError("the level restarted");
        break;
      }
      if (gm->finishedLines.empty() || !gm->finishedLines.front()) continue;
      const LinePath path(*gm->finishedLines.front());
      if (open())
        poured = true;
      else if (poured)
        --settledLeft;
      drops = e.FindGameObjectsWithTag("DynamicParticle");
      for (engine::GameObject* d : e.FindGameObjectsWithTag("InGlassWater")) drops.push_back(d);
      for (engine::GameObject* d : drops) {
        if (!tapOf.count(d)) {
          const auto* parent = d->transform().parent();
          tapOf[d] = parent && &parent->gameObject() == taps[1] ? 1 : 0;
        }
        const glm::vec3 p = d->transform().position();
        const std::optional<float> y = path.YAt(p.x);
        if (!y) {
          above.erase(d);  // past an end post is no way through
          continue;
        }
        const bool isAbove = p.y > *y;
        auto it = above.find(d);
        if (it != above.end() && it->second && !isAbove) ++crossings[tapOf[d]];
        above[d] = isAbove;
        if (isAbove && p.y - *y < 0.4f)
          if (auto* body = d->GetComponent<engine::Rigidbody2D>())
            fastest[tapOf[d]] = std::max(fastest[tapOf[d]], glm::length(body->velocity()));
      }
    }
    state.SetIterationTime(total / 1000.0);

    const LinePath path(*gm->finishedLines.front());
    int below = 0, onTop = 0, beside = 0;
    for (engine::GameObject* d : drops) {
      const glm::vec3 p = d->transform().position();
      const std::optional<float> y = path.YAt(p.x);
      if (!y)
        ++beside;
      else if (p.y < *y)
        ++below;
      else
        ++onTop;
    }
    const glm::vec3 lineAt = gm->finishedLines.front()->transform().position();
    std::printf(
        "\nTunnelling: 1,000 drops onto a slanted drawn line (%zu segments), headless at 60 Hz\n",
        gm->finishedLines.front()->children().size());
    std::printf("  world scale x%g; line moved to (%.2f, %.2f) from its stroke's start\n",
                e.physics().lengthScale(), lineAt.x, lineAt.y);
    for (int i = 0; i < 2; ++i)
      std::printf(
          "  tap %.1f above the line: fastest drop near it %.2f units/s, crossed the line %d\n",
          kTaps[i].height, fastest[i], crossings[i]);
    std::printf("  at the end: %zu drops, on the line %d, past its posts %d, below it %d\n",
                drops.size(), onTop, beside, below);
    const int passed = crossings[0] + crossings[1] + below;
    std::printf("goal, drops through the line = 0: %d (%s)\n", passed,
                passed == 0 ? "met" : "NOT met");
    BenchResult("tunnel")
        .Count("drops", static_cast<long long>(drops.size()))
        .Count("crossed_low_tap", crossings[0])
        .Count("crossed_high_tap", crossings[1])
        .Count("below", below)
        .Count("through", passed)
        .Add("fastest_low_tap", fastest[0])
        .Add("fastest_high_tap", fastest[1])
        .Print();
    state.counters["drops"] = static_cast<double>(drops.size());
    state.counters["crossed"] = crossings[0] + crossings[1];
    state.counters["below"] = below;
  }
}

BENCHMARK(BM_Tunnel)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
