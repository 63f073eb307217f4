// A tap pours N small circles (radius 0.06), one per 50 Hz step, into a U of static boxes
// sized so they pile. The same pour runs through the engine (objects with Rigidbody2D and
// CircleCollider2D, stepped by Engine::Frame) and through a bare Box2D world built the same way,
// step for step in the same run. Printed: the median step of each, and their ratio, while
// pouring and once all N are in.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/BenchResult.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kRadius = 0.06f;
constexpr float kStep = 0.02f;
constexpr int kSettledSteps = 50;  // measured after the last circle is in

struct Wall {
  glm::vec2 centre, size;
};

// A U about as wide as the pile of N circles will be high.
std::vector<Wall> Container(int n) {
  const float w = std::sqrt(n * 0.0125f);
  const float h = w * 1.3f;
  const float t = 0.2f;
  return {{{0, -t / 2}, {w + 2 * t, t}},
          {{-w / 2 - t / 2, h / 2}, {t, h}},
          {{w / 2 + t / 2, h / 2}, {t, h}}};
}

glm::vec2 TapPoint(int n) { return {0, std::sqrt(n * 0.0125f) * 1.3f + 0.5f}; }

// Where the tap lets the i-th circle go: a little jitter so they do not stack in a column.
glm::vec2 Spawn(int n, int i) { return TapPoint(n) + glm::vec2(((i * 37) % 11 - 5) * 0.004f, 0); }
constexpr glm::vec2 kSpawnVelocity{0.0f, -1.0f};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

class RawWorld {
 public:
  explicit RawWorld(int n) : world_(b2Vec2(0.0f, -9.81f)) {
    b2BodyDef groundDef;
    b2Body* ground = world_.CreateBody(&groundDef);
    for (const Wall& w : Container(n)) {
      // The corners in the engine's order, so both worlds hold the very same shapes.
      const glm::vec2 h = w.size * 0.5f;
      const b2Vec2 corners[4] = {{-h.x + w.centre.x, -h.y + w.centre.y},
                                 {h.x + w.centre.x, -h.y + w.centre.y},
                                 {h.x + w.centre.x, h.y + w.centre.y},
                                 {-h.x + w.centre.x, h.y + w.centre.y}};
      b2PolygonShape box;
      box.Set(corners, 4);
      b2FixtureDef fd;
      fd.shape = &box;
      fd.friction = 0.4f;
      ground->CreateFixture(&fd);
    }
  }
  void Add(glm::vec2 p) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(p.x, p.y);
    def.linearVelocity.Set(kSpawnVelocity.x, kSpawnVelocity.y);
    def.angularDamping = 0.05f;
    b2Body* body = world_.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = kRadius;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 1.0f;
    fd.friction = 0.4f;
    body->CreateFixture(&fd);
    bodies_.push_back(body);
  }
  void Step() { world_.Step(kStep, 8, 3); }
  const std::vector<b2Body*>& bodies() const { return bodies_; }

 private:
  b2World world_;
  std::vector<b2Body*> bodies_;
};

engine::Json DropJson(glm::vec2 p) {
  return {{"name", "Drop"},
          {"position", {p.x, p.y}},
          {"components",
           {{{"type", "Rigidbody2D"}, {"velocity", {kSpawnVelocity.x, kSpawnVelocity.y}}},
            {{"type", "CircleCollider2D"}, {"radius", kRadius}}}}};
}

void BM_PourIntoContainer(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::Log::SetEcho(false);
  for (auto _ : state) {
    engine::Engine eng;
    for (const Wall& w : Container(n)) {
      engine::Json wall = {
          {"name", "Wall"},
          {"position", {w.centre.x, w.centre.y}},
          {"components", {{{"type", "BoxCollider2D"}, {"size", {w.size.x, w.size.y}}}}}};
      eng.InstantiateJson(wall, "bench", nullptr);
    }
    RawWorld raw(n);
    std::vector<engine::Rigidbody2D*> drops;
    std::vector<double> engineFill, rawFill, engineSettled, rawSettled;
    double engineTotal = 0;
    for (int i = 0; i < n + kSettledSteps; ++i) {
      if (i < n) {
        engine::GameObject& o = eng.InstantiateJson(DropJson(Spawn(n, i)), "bench", nullptr);
        drops.push_back(o.GetComponent<engine::Rigidbody2D>());
        raw.Add(Spawn(n, i));
      }
      const auto t0 = Clock::now();
      eng.Frame(kStep);
      const auto t1 = Clock::now();
      raw.Step();
      const auto t2 = Clock::now();
      engineTotal += Ms(t1 - t0);
      (i < n ? engineFill : engineSettled).push_back(Ms(t1 - t0));
      (i < n ? rawFill : rawSettled).push_back(Ms(t2 - t1));
    }
    state.SetIterationTime(engineTotal / 1000.0);

    // Both worlds ran the same simulation if every circle ended where its twin did.
    float drift = 0;
    for (size_t k = 0; k < drops.size(); ++k) {
      const b2Vec2 a = drops[k]->body()->GetPosition(), b = raw.bodies()[k]->GetPosition();
      drift = std::max(drift, std::max(std::fabs(a.x - b.x), std::fabs(a.y - b.y)));
    }
    const double ef = Median(engineFill), rf = Median(rawFill);
    const double es = Median(engineSettled), rs = Median(rawSettled);
    state.counters["engine_ms"] = es;
    state.counters["box2d_ms"] = rs;
    state.counters["ratio"] = rs > 0 ? es / rs : 0;
    state.counters["pour_ratio"] = rf > 0 ? ef / rf : 0;
    std::printf(
        "N=%d  pouring: engine %.3f ms, Box2D %.3f ms, ratio %.3f | all in: engine %.3f ms, "
        "Box2D %.3f ms, ratio %.3f | max drift between worlds %.3g m\n",
        n, ef, rf, rf > 0 ? ef / rf : 0, es, rs, rs > 0 ? es / rs : 0, drift);
    char name[32];
    std::snprintf(name, sizeof name, "pour_%d", n);
    BenchResult(name)
        .Add("engine_pour_ms", ef)
        .Add("raw_pour_ms", rf)
        .Ratio("pour_ratio", ef, rf)
        .Add("engine_settled_ms", es)
        .Add("raw_settled_ms", rs)
        .Ratio("settled_ratio", es, rs)
        .Add("drift", drift)
        .Print();
  }
}

BENCHMARK(BM_PourIntoContainer)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
