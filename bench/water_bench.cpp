// The busiest kind of water level, played headless at 60 Hz: two taps pour about 1,000 drops
// (sprite, trail, collider each) into three glasses on shelves and a basin under them, where
// the overflow piles on the level's drawn line; with the level HUD, its controller and the
// result panel. Each frame is split into physics
// (the steps with their contact callbacks), draw list (visibility and the list, no pixels) and
// game logic (the rest: updates, delayed calls, drops made by the taps).
//
// Beside it, in the same run, a bare Box2D world with Box2D's default settings holds a copy of
// the engine's bodies in game units (taken when the pour starts, new drops copied in as the taps
// make them) and takes the same number of steps: the raw cost the engine's frames are held
// against, and what the engine's tuned world (scaled up inside the engine) is compared with.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchContentDir.h"
#include "bench/BenchResult.h"
#include "bench/FloorPour.h"
#include "bench/StepStats.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Time.h"
#include "game/GameTypes.h"
#include "game/level/GameManager.h"
#include "game/water/GlassFill.h"
#include "game/water/WaterTap.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kGlasses = 3;
constexpr float kPourSeconds = 10.0f;     // per tap: 500 steps, so two taps make about 1,000 drops
constexpr int kSettledFrames = 600;       // measured once the taps are closed
constexpr double kIdleFrameGoalMs = 0.7;  // a frame without a physics step

// INKFALL_WATER_BENCH_DROPS=N pours about N drops instead (the taps stay open N / 100 s each).
float PourSeconds() {
  const char* drops = std::getenv("INKFALL_WATER_BENCH_DROPS");
  const int n = drops ? std::atoi(drops) : 0;
  return n > 0 ? kPourSeconds * static_cast<float>(n) / 1000.0f : kPourSeconds;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

using Stats = StepStats;
Stats Of(std::vector<double> v) { return StepStatsOf(std::move(v)); }

// ------------------------------------------------------------------ the level

// The bench scene: camera, background and the level's fixed parts.
struct BenchContent {
  // Camera, background, draw zone, the basin and the glasses' shelves; taps, glasses and the
  // HUD come from their templates.
  static engine::Json Scene() {
    engine::Json level = {{"name", "WaterBench"},
                          {"children",
                           {BenchDragArea(), BenchBox("Floor", {0.0f, -8.0f}, {10.8f, 0.2f}),
                            BenchBox("WallLeft", {-5.3f, -3.5f}, {0.2f, 9.0f}),
                            BenchBox("WallRight", {5.3f, -3.5f}, {0.2f, 9.0f}),
                            BenchBox("ShelfHigh", {-3.0f, -0.99f}, {1.0f, 0.3f}),
                            BenchBox("ShelfLow", {-1.5f, -3.15f}, {1.0f, 0.3f}),
                            BenchBox("ShelfRight", {2.9f, -0.49f}, {1.0f, 0.3f})}}};
    return BenchScene("WaterBench", std::move(level));
  }
};

// One stroke along the basin floor, where the overflow piles on it. The finger-up releases
// the level and opens the taps.
std::string StrokeReplay() {
  std::ostringstream r;
  r << "inkfall-replay 1\nscreen 1080 1920\ncoords world\n";
  const glm::vec2 from{0.5f, -7.6f}, to{4.5f, -7.6f};
  const int first = 10, moves = 24;
  r << first << " down " << from.x << ' ' << from.y << '\n';
  for (int i = 1; i <= moves; ++i) {
    const glm::vec2 p = from + (to - from) * (static_cast<float>(i) / moves);
    r << first + i << " move " << p.x << ' ' << p.y << '\n';
  }
  r << first + moves + 1 << " up\n";
  return r.str();
}

// Builds the list and counts what it holds; draws no pixels.
class CountingBackend : public engine::RenderBackend {
 public:
  glm::ivec2 OutputSize() const override { return {1080, 1920}; }
  void Draw(const engine::DrawList& list) override {
    vertices = list.vertices.size();
    triangles = list.indices.size() / 3;
    commands = list.commands.size();
  }
  bool SaveScreenshot(const std::string&) override { return false; }
  glm::ivec2 MeasureText(const std::string& text, const std::string&, int pixelSize) override {
    return {static_cast<int>(text.size()) * pixelSize / 2, pixelSize};
  }
  glm::ivec2 ImageSize(const std::string&) override { return {0, 0}; }  // the file's own size
  size_t vertices = 0, triangles = 0, commands = 0;
};

// ------------------------------------------------------------------ the bare Box2D twin

// Raw default Box2D of the same scene: the engine's bodies copied one for one back in game
// units (the engine's world may be scaled), with Box2D's default settings (continuous
// collision, warm starting, sleeping, 8 / 3 iterations, 0.02 s) and no listener.
class RawTwin {
 public:
  RawTwin(b2World& engineWorld, float lengthScale)
      : source_(engineWorld), unit_(1.0f / lengthScale), world_(Game(engineWorld.GetGravity())) {
    Follow();
  }

  // A body made where a destroyed one was is a new body: told apart by its first collider.
  using Key = std::pair<const b2Body*, uint32_t>;
  static Key KeyOf(const b2Body& b) {
    b2Fixture* f = const_cast<b2Body&>(b).GetFixtureList();
    const auto* c =
        f ? reinterpret_cast<const engine::Collider2D*>(f->GetUserData().pointer) : nullptr;
    return {&b, c ? c->creationIndex() : 0};
  }

  // Copies bodies the engine made since, drops those it destroyed, and follows the changes
  // game code makes to the ones it has (drag and gravity of water in a glass, body types).
  void Follow() {
    std::set<Key> alive;
    for (b2Body* b = source_.GetBodyList(); b; b = b->GetNext()) {
      const Key key = KeyOf(*b);
      alive.insert(key);
      auto it = twins_.find(key);
      if (it == twins_.end()) {
        twins_[key] = Copy(*b);
        order_.push_back(key);
        continue;
      }
      b2Body& t = *it->second;
      if (t.GetType() != b->GetType()) t.SetType(b->GetType());
      if (t.GetLinearDamping() != b->GetLinearDamping()) t.SetLinearDamping(b->GetLinearDamping());
      if (t.GetGravityScale() != b->GetGravityScale()) t.SetGravityScale(b->GetGravityScale());
      if (t.IsEnabled() != b->IsEnabled()) t.SetEnabled(b->IsEnabled());
    }
    // In the order they were made: Box2D's lists, and so the twin's run, must not depend on
    // where the engine's bodies happen to sit in memory.
    std::vector<Key> kept;
    for (const Key& b : order_) {
      if (alive.count(b)) {
        kept.push_back(b);
        continue;
      }
      world_.DestroyBody(twins_[b]);
      twins_.erase(b);
    }
    order_ = std::move(kept);
  }

  void Step() { world_.Step(0.02f, 8, 3); }
  const b2Profile& profile() const { return world_.GetProfile(); }
  int bodies() const { return world_.GetBodyCount(); }
  int contacts() const { return world_.GetContactCount(); }
  const b2World& world() const { return world_; }

 private:
  b2Vec2 Game(const b2Vec2& v) const { return unit_ * v; }

  void CopyFixture(b2Body& to, const b2Fixture& f) const {
    b2FixtureDef def;  // Box2D's own restitution threshold
    def.friction = f.GetFriction();
    def.restitution = f.GetRestitution();
    def.density = f.GetDensity();
    def.isSensor = f.IsSensor();
    def.filter = f.GetFilterData();
    const b2Shape* s = f.GetShape();
    switch (s->GetType()) {
      case b2Shape::e_circle: {
        const auto* src = static_cast<const b2CircleShape*>(s);
        b2CircleShape c;
        c.m_p = Game(src->m_p);
        c.m_radius = unit_ * src->m_radius;
        def.shape = &c;
        to.CreateFixture(&def);
        break;
      }
      case b2Shape::e_polygon: {
        const auto* src = static_cast<const b2PolygonShape*>(s);
        b2Vec2 v[b2_maxPolygonVertices];
        for (int i = 0; i < src->m_count; ++i) v[i] = Game(src->m_vertices[i]);
        b2PolygonShape p;
        p.Set(v, src->m_count);
        def.shape = &p;
        to.CreateFixture(&def);
        break;
      }
      case b2Shape::e_edge: {
        const auto* src = static_cast<const b2EdgeShape*>(s);
        b2EdgeShape e;
        if (src->m_oneSided)
          e.SetOneSided(Game(src->m_vertex0), Game(src->m_vertex1), Game(src->m_vertex2),
                        Game(src->m_vertex3));
        else
          e.SetTwoSided(Game(src->m_vertex1), Game(src->m_vertex2));
        def.shape = &e;
        to.CreateFixture(&def);
        break;
      }
      case b2Shape::e_chain: {
        const auto* src = static_cast<const b2ChainShape*>(s);
        std::vector<b2Vec2> v(src->m_count);
        for (int i = 0; i < src->m_count; ++i) v[i] = Game(src->m_vertices[i]);
        b2ChainShape c;
        c.CreateChain(v.data(), src->m_count, Game(src->m_prevVertex), Game(src->m_nextVertex));
        def.shape = &c;
        to.CreateFixture(&def);
        break;
      }
      default:
        break;
    }
  }

  b2Body* Copy(const b2Body& b) {
    b2BodyDef def;
    def.type = b.GetType();
    def.position = Game(b.GetPosition());
    def.angle = b.GetAngle();
    def.linearVelocity = Game(b.GetLinearVelocity());
    def.angularVelocity = b.GetAngularVelocity();
    def.linearDamping = b.GetLinearDamping();
    def.angularDamping = b.GetAngularDamping();
    def.allowSleep = b.IsSleepingAllowed();
    def.awake = b.IsAwake();
    def.fixedRotation = b.IsFixedRotation();
    def.bullet = b.IsBullet();
    def.enabled = b.IsEnabled();
    def.gravityScale = b.GetGravityScale();
    b2Body* t = world_.CreateBody(&def);
    for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) CopyFixture(*t, *f);
    if (b.GetType() == b2_dynamicBody) {
      b2MassData mass;  // the mass in game units already; lengths come back
      b.GetMassData(&mass);
      mass.center = Game(mass.center);
      mass.I *= unit_ * unit_;
      t->SetMassData(&mass);
    }
    return t;
  }

  b2World& source_;
  float unit_;  // one Box2D length of the engine's world in game units
  b2World world_;
  std::map<Key, b2Body*> twins_;
  std::vector<Key> order_;  // the engine's bodies in the order they were copied
};

// ------------------------------------------------------------------ the run

// Where Box2D's steps spent their time, summed over a window.
struct ProfileSum {
  double collide = 0, solve = 0, toi = 0, broadphase = 0;
  double solveInit = 0, solveVelocity = 0, solvePosition = 0;
  int steps = 0;
  void Add(const b2Profile& p) {
    collide += p.collide;
    solve += p.solve;
    solveInit += p.solveInit;
    solveVelocity += p.solveVelocity;
    solvePosition += p.solvePosition;
    toi += p.solveTOI;
    broadphase += p.broadphase;
    ++steps;
  }
  void Print(const char* name) const {
    const double n = steps > 0 ? steps : 1;
    std::printf("  %-34s collide %.3f, solve %.3f, continuous %.3f, pairs %.3f ms per step\n", name,
                collide / n, solve / n, toi / n, broadphase / n);
    std::printf("  %-34s solve: set-up %.3f, velocity %.3f, position %.3f ms per step\n", "",
                solveInit / n, solveVelocity / n, solvePosition / n);
  }
};

struct Window {
  ProfileSum tunedProfile, rawProfile;
  // Frames of the engine alone, as in play.
  std::vector<double> stepFrame, stepPhysics, playBox2d, stepDraw, stepLogic;
  std::vector<double> idleFrame, idleDraw, idleLogic;
  // Steps beside the raw twin: the engine's by Box2D's own timer, the twin's by the wall clock
  // and by Box2D's timer like the engine's.
  std::vector<double> stepBox2d, raw, rawBox2d;
  std::vector<double> floor;  // the hand-written pour of the twin's drops, same steps
};

// The engine's tuned Box2D step against raw default Box2D's, both by Box2D's own timer.
double StepRatio(const Window& w) {
  const Stats tuned = Of(w.stepBox2d), raw = Of(w.rawBox2d);
  return raw.median > 0 ? tuned.median / raw.median : 0;
}

void Print(const char* title, const Window& w) {
  const Stats sf = Of(w.stepFrame), sp = Of(w.stepPhysics), sb = Of(w.playBox2d),
              sd = Of(w.stepDraw), sl = Of(w.stepLogic), rf = Of(w.raw);
  const Stats nf = Of(w.idleFrame), nd = Of(w.idleDraw), nl = Of(w.idleLogic);
  std::printf("%s\n", title);
  std::printf("  %-34s %8s %8s\n", "ms", "median", "p99");
  std::printf("  frames with one physics step: %zu\n", sf.n);
  std::printf("  %-34s %8.3f %8.3f   longest %.3f\n", "  whole frame", sf.median, sf.p99, sf.max);
  std::printf("  %-34s %8.3f %8.3f\n", "  physics (step + contacts)", sp.median, sp.p99);
  std::printf("  %-34s %8.3f %8.3f\n", "    of which Box2D's own step", sb.median, sb.p99);
  std::printf("  %-34s %8.3f %8.3f\n", "  game logic", sl.median, sl.p99);
  std::printf("  %-34s %8.3f %8.3f\n", "  draw list (visibility + list)", sd.median, sd.p99);
  const Stats rb = Of(w.rawBox2d);
  std::printf("  %-34s %8.3f %8.3f   (%zu steps)\n", "raw default Box2D 2.4, same scene", rf.median,
              rf.p99, rf.n);
  std::printf("  %-34s %8.3f %8.3f\n", "  of which Box2D's own step", rb.median, rb.p99);
  const Stats side = Of(w.stepBox2d);
  std::printf("  %-34s %8.3f %8.3f\n", "tuned Box2D step beside the twin", side.median, side.p99);
  const Stats fl = Of(w.floor);
  std::printf("  %-34s %8.3f %8.3f\n", "hand-written floor, same drops", fl.median, fl.p99);
  std::printf("  %-34s %8.3f %8s   goal <= 5\n", "ratio tuned step / floor",
              fl.median > 0 ? Of(w.stepBox2d).median / fl.median : 0.0, "");
  std::printf("  %-34s %8.3f %8.3f   goal <= 0.67\n", "ratio tuned step / raw step", StepRatio(w),
              rb.p99 > 0 ? side.p99 / rb.p99 : 0);
  w.tunedProfile.Print("tuned Box2D, means:");
  w.rawProfile.Print("raw Box2D, means:");
  std::printf("  %-34s %8.3f %8.3f   goal <= 1.25\n", "ratio frame / raw step",
              rf.median > 0 ? sf.median / rf.median : 0, rf.p99 > 0 ? sf.p99 / rf.p99 : 0);
  std::printf("  frames without a physics step: %zu\n", nf.n);
  std::printf("  %-34s %8.3f %8.3f   goal <= %.1f ms\n", "  whole frame", nf.median, nf.p99,
              kIdleFrameGoalMs);
  std::printf("  %-34s %8.3f %8.3f\n", "  game logic", nl.median, nl.p99);
  std::printf("  %-34s %8.3f %8.3f\n", "  draw list (visibility + list)", nd.median, nd.p99);
}

// Visibility and the draw list alone, again and again on the last frame (for profiling).
[[gnu::noinline]] void DrawLoop(engine::Engine& e, engine::RenderBackend& backend) {
  std::vector<double> vis, list;
  for (int i = 0; i < 300; ++i) {
    const auto a = Clock::now();
    e.render().UpdateVisibility();
    const auto b = Clock::now();
    e.render().Render(&backend);
    const auto c = Clock::now();
    vis.push_back(Ms(b - a));
    list.push_back(Ms(c - b));
  }
  std::printf("draw loop: visibility %.3f ms, list %.3f ms (medians of 300)\n", Of(vis).median,
              Of(list).median);
}

// Frames without a step, again and again after the level, for profiling (a callgrind
// --toggle-collect on IdleFrame counts one such frame's work and cache misses). Each follows,
// by INKFALL_WATER_BENCH_IDLEMODE: 0, a frame with one step, as in play; 1, a sweep over a buffer
// larger than the caches; 2, nothing (the frame's data still warm).
[[gnu::noinline]] void IdleFrame(engine::Engine& e) { e.Frame(0.0f); }

[[gnu::noinline]] void IdleLoop(engine::Engine& e, int frames) {
  std::vector<double> whole, draw;
  Clock::time_point drawBegin, drawEnd;
  e.SetPhaseObserver([&](engine::FramePhase phase) {
    if (phase == engine::FramePhase::DrawBegin) drawBegin = Clock::now();
    if (phase == engine::FramePhase::DrawEnd) drawEnd = Clock::now();
  });
  const char* modeEnv = std::getenv("INKFALL_WATER_BENCH_IDLEMODE");
  const int mode = modeEnv ? std::atoi(modeEnv) : 0;
  std::vector<char> sweep(mode == 1 ? 8 << 20 : 0);
  std::printf("idle loop: start\n");
  std::fflush(stdout);
  for (int i = 0; i < frames; ++i) {
    if (mode == 0) {
      e.Frame(engine::Time::kFixedDeltaTime);  // one step, as in play
    } else if (mode == 1) {
      for (size_t b = 0; b < sweep.size(); b += 64) sweep[b] = static_cast<char>(sweep[b] + 1);
    }
    const auto a = Clock::now();
    IdleFrame(e);
    whole.push_back(Ms(Clock::now() - a));
    draw.push_back(Ms(drawEnd - drawBegin));
  }
  e.SetPhaseObserver(nullptr);
  std::printf("idle loop (%s): frame without a step %.3f ms, draw list %.3f (medians of %d)\n",
              mode == 0   ? "after a step"
              : mode == 1 ? "after a cache sweep"
                          : "warm",
              Of(whole).median, Of(draw).median, frames);
}

int Awake(const b2World& w, bool awake = true) {
  int n = 0;
  for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody && b->IsAwake() == awake) ++n;
  return n;
}

// Which moving bodies could sleep, were Box2D's sleep speeds (0.01 a second, 2 degrees a
// second) read in game units: bodies slower than that, and the touching groups Box2D sleeps as
// one (through touching contacts between moving bodies) whose bodies are all that slow. Circle
// drops turn unseen: "round" leaves the turn out for bodies of circles only.
struct SleepCensus {
  int slow = 0, slowRound = 0;  // bodies
  int groups = 0, slowGroups = 0, slowRoundGroups = 0;
  int inSlowGroups = 0, inSlowRoundGroups = 0;  // bodies
};

SleepCensus CensusOf(b2World& w, float lengthScale) {
  SleepCensus c;
  const float linear = 0.01f * lengthScale, angular = 2.0f / 180.0f * b2_pi;
  std::map<b2Body*, int> index;
  std::vector<b2Body*> bodies;
  for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody && b->IsEnabled()) {
      index[b] = static_cast<int>(bodies.size());
      bodies.push_back(b);
    }
  std::vector<int> parent(bodies.size());
  for (size_t i = 0; i < parent.size(); ++i) parent[i] = static_cast<int>(i);
  auto root = [&](int i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  for (b2Contact* k = w.GetContactList(); k; k = k->GetNext()) {
    if (!k->IsTouching() || k->GetFixtureA()->IsSensor() || k->GetFixtureB()->IsSensor()) continue;
    auto a = index.find(k->GetFixtureA()->GetBody()), b = index.find(k->GetFixtureB()->GetBody());
    if (a == index.end() || b == index.end()) continue;
    parent[root(a->second)] = root(b->second);
  }
  std::vector<int> size(bodies.size(), 0), slow(bodies.size(), 0), slowRound(bodies.size(), 0);
  for (size_t i = 0; i < bodies.size(); ++i) {
    const b2Body& b = *bodies[i];
    bool round = true;
    for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext())
      round = round && f->GetShape()->GetType() == b2Shape::e_circle;
    const bool still = b.GetLinearVelocity().Length() < linear;
    const bool turnStill = std::fabs(b.GetAngularVelocity()) < angular;
    const int r = root(static_cast<int>(i));
    ++size[r];
    if (still && turnStill) {
      ++c.slow;
      ++slow[r];
    }
    if (still && (turnStill || round)) {
      ++c.slowRound;
      ++slowRound[r];
    }
  }
  for (size_t i = 0; i < bodies.size(); ++i) {
    if (size[i] == 0) continue;
    ++c.groups;
    if (slow[i] == size[i]) {
      ++c.slowGroups;
      c.inSlowGroups += size[i];
    }
    if (slowRound[i] == size[i]) {
      ++c.slowRoundGroups;
      c.inSlowRoundGroups += size[i];
    }
  }
  return c;
}

int CountTagged(const engine::Engine& e, const std::string& tag) {
  return static_cast<int>(e.FindGameObjectsWithTag(tag).size());
}

// What one play of the bench level leaves to print.
struct Outcome {
  int atClose = 0, contactsAtClose = 0, rawContactsAtClose = 0;
  int bodies = 0, rawBodies = 0, contacts = 0, rawContacts = 0, awake = 0, rawAwake = 0;
  int asleep = 0, rawAsleep = 0;  // moving bodies only
  SleepCensus census;
  std::vector<int> inGlass;
  bool won = false, shown = false, restarted = false;
  size_t vertices = 0, triangles = 0, commands = 0;
  double engineMs = 0;
  float lengthScale = 1;
};

// Plays the bench level once. With the twin, raw default Box2D steps the same scene beside the
// engine's world and both steps are timed; without it the frames run as in play, one after the
// other: the twin's 20,000 contacts would otherwise sweep the engine's drops out of the caches
// between two frames, which no player's device does.
Outcome PlayLevel(bool withTwin, Window& pour, Window& full) {
  const bool trace = std::getenv("INKFALL_WATER_BENCH_TRACE") != nullptr;
  Outcome out;
  BenchContentDir content("WaterBench", BenchContent::Scene());
  engine::EngineConfig cfg;
  cfg.contentDir = content.dir;
  engine::Engine e(cfg);
  game::RegisterGameTypes(e.types());
  auto backendOwner = std::make_unique<CountingBackend>();
  CountingBackend& backend = *backendOwner;
  e.SetRenderBackend(std::move(backendOwner));
  FeedReplay(e, StrokeReplay(), "stroke");
  e.LoadSceneNow("WaterBench");
  // Candidates measured against the shipped settings.
  if (const char* passes = std::getenv("INKFALL_WATER_BENCH_POSITION_PASSES"))
    e.physics().positionIterations = std::max(1, std::atoi(passes));

  const glm::quat upright(1, 0, 0, 0);
  std::vector<engine::Handle<game::WaterTap>> taps;
  for (glm::vec2 at : {glm::vec2(-3.0f, 3.0f), glm::vec2(2.9f, 3.5f)}) {
    engine::GameObject* tap = e.Instantiate("Tap", {at.x, at.y, 0.0f}, upright);
    auto* generator = tap->GetComponent<game::WaterTap>();
    generator->TapClosingTime = PourSeconds() / kGlasses;
    taps.emplace_back(generator);
  }
  // One under each tap, and one lower down catching the left one's overflow; all on shelves.
  for (glm::vec2 at : {glm::vec2(-3.0f, 0.0f), glm::vec2(-1.5f, -2.16f), glm::vec2(2.9f, 0.5f)})
    e.Instantiate("Glass", {at.x, at.y, 0.0f}, upright);
  e.Instantiate("LevelHUD");
  const engine::Handle<game::GameManager> gm = e.FindObjectOfType<game::GameManager>();

  // Phase clock: physics and draw-list time of the current frame.
  Clock::time_point mark;
  double physicsMs = 0, box2dMs = 0, drawMs = 0;
  std::vector<b2Profile> profiles;
  int steps = 0;
  e.SetPhaseObserver([&](engine::FramePhase phase) {
    const auto now = Clock::now();
    switch (phase) {
      case engine::FramePhase::PhysicsBegin:
      case engine::FramePhase::DrawBegin:
        mark = now;
        break;
      case engine::FramePhase::PhysicsEnd:
        physicsMs += Ms(now - mark);
        box2dMs += e.physics().world().GetProfile().step;
        profiles.push_back(e.physics().world().GetProfile());
        ++steps;
        break;
      case engine::FramePhase::DrawEnd:
        drawMs += Ms(now - mark);
        break;
    }
  });

  std::unique_ptr<RawTwin> twin;
  FloorPour floor;
  bool poured = false;  // the taps have opened
  int frame = 0, pourFrames = 0;
  // A shorter full-level window for profiling under valgrind.
  const char* settledEnv = std::getenv("INKFALL_WATER_BENCH_SETTLED");
  int settledLeft = settledEnv ? std::max(1, std::atoi(settledEnv)) : kSettledFrames;
  auto open = [&] {
    return std::any_of(taps.begin(), taps.end(), [](const auto& t) { return t && t->enabled(); });
  };
  auto drops = [&] { return CountTagged(e, "DynamicParticle") + CountTagged(e, "InGlassWater"); };
  const int lastFrame = static_cast<int>(60 * (PourSeconds() + 50));
  while (settledLeft > 0 && frame < lastFrame) {
    physicsMs = box2dMs = drawMs = 0;
    profiles.clear();
    steps = 0;
    const auto t0 = Clock::now();
    e.Frame(kFrame);
    const double frameMs = Ms(Clock::now() - t0);
    ++frame;
    out.engineMs += frameMs;
    if (!gm) {
      out.restarted = true;
      break;
    }
    if (!poured) {
      poured = open();
      if (poured && withTwin)
        twin = std::make_unique<RawTwin>(e.physics().world(), e.physics().lengthScale());
      continue;
    }
    if (trace && frame % 60 == 0) {
      std::printf("frame %d: drops %d, in glasses", frame, drops());
      for (auto* glass : e.FindObjectsOfType<game::GlassFill>())
        std::printf(" %d (%.2f %.2f)", glass->dropCount, glass->transform().position().x,
                    glass->transform().position().y);
      std::printf(", won %d, lost %d\n", gm && gm->outcome().completed,
                  gm ? gm->outcome().lostWater : -1);
      for (const auto& line : engine::Log::Lines())
        if (line.text != "hit0" && line.text != "DragArea")
          std::printf("  log: %s\n", line.text.c_str());
      engine::Log::Clear();
    }
    std::vector<double> raw, rawBox2d, floorMs;
    std::vector<b2Profile> rawProfiles;
    if (twin) {
      twin->Follow();
      floor.Follow(twin->world());
      for (int s = 0; s < steps; ++s) {
        const auto r0 = Clock::now();
        twin->Step();
        raw.push_back(Ms(Clock::now() - r0));
        rawBox2d.push_back(twin->profile().step);
        rawProfiles.push_back(twin->profile());
        const auto f0 = Clock::now();
        floor.Step(0.02f);
        floorMs.push_back(Ms(Clock::now() - f0));
      }
    }
    const bool pouring = open();
    if (pouring)
      ++pourFrames;
    else if (out.atClose == 0) {
      out.atClose = drops();
      out.contactsAtClose = e.physics().world().GetContactCount();
      out.rawContactsAtClose = twin ? twin->contacts() : 0;
    }
    // The pour's second half (500 to 1,000 drops), then the full level.
    Window* w = pouring ? (pourFrames > 250 ? &pour : nullptr) : &full;
    if (!pouring) --settledLeft;
    if (!w) continue;
    if (twin) {
      // The step figures: both worlds side by side, under the same conditions.
      w->raw.insert(w->raw.end(), raw.begin(), raw.end());
      w->rawBox2d.insert(w->rawBox2d.end(), rawBox2d.begin(), rawBox2d.end());
      w->floor.insert(w->floor.end(), floorMs.begin(), floorMs.end());
      for (const b2Profile& p : profiles) w->tunedProfile.Add(p);
      for (const b2Profile& p : rawProfiles) w->rawProfile.Add(p);
      if (steps == 1) w->stepBox2d.push_back(box2dMs);
      continue;
    }
    // The frame figures: the engine alone.
    const double logic = frameMs - physicsMs - drawMs;
    if (steps == 1) {
      w->stepFrame.push_back(frameMs);
      w->stepPhysics.push_back(physicsMs);
      w->playBox2d.push_back(box2dMs);
      w->stepDraw.push_back(drawMs);
      w->stepLogic.push_back(logic);
    } else if (steps == 0) {
      w->idleFrame.push_back(frameMs);
      w->idleDraw.push_back(drawMs);
      w->idleLogic.push_back(logic);
    }
  }
  e.SetPhaseObserver(nullptr);
  if (!withTwin) {
    if (std::getenv("INKFALL_WATER_BENCH_DRAWLOOP")) DrawLoop(e, backend);
    if (const char* idle = std::getenv("INKFALL_WATER_BENCH_IDLELOOP"))
      IdleLoop(e, std::max(1, std::atoi(idle)));
  }
  for (auto* glass : e.FindObjectsOfType<game::GlassFill>())
    out.inGlass.push_back(glass->dropCount);
  out.won = gm && gm->outcome().completed;
  out.shown = gm && gm->resultPanel && gm->resultPanel->activeInHierarchy();
  out.bodies = e.physics().world().GetBodyCount();
  out.contacts = e.physics().world().GetContactCount();
  out.awake = Awake(e.physics().world());
  out.asleep = Awake(e.physics().world(), false);
  out.census = CensusOf(e.physics().world(), e.physics().lengthScale());
  if (twin) {
    out.rawBodies = twin->bodies();
    out.rawContacts = twin->contacts();
    out.rawAwake = Awake(twin->world());
    out.rawAsleep = Awake(twin->world(), false);
  }
  out.lengthScale = e.physics().lengthScale();
  out.vertices = backend.vertices;
  out.triangles = backend.triangles;
  out.commands = backend.commands;
  return out;
}

void BM_WaterLevel(benchmark::State& state) {
  engine::Log::SetEcho(false);
  for (auto _ : state) {
    Window pour, full;
    const Outcome play = PlayLevel(false, pour, full);
    // Profiling runs may skip the twin.
    const Outcome side =
        std::getenv("INKFALL_WATER_BENCH_PLAY_ONLY") ? play : PlayLevel(true, pour, full);
    if (play.restarted || side.restarted) {
      state.SkipWithError("the level restarted: the bench scene no longer holds its water");
      break;
    }
    state.SetIterationTime(play.engineMs / 1000.0);

    std::printf(
        "\nWater level, 2 taps, 3 glasses, one drawn line, HUD; headless 1080x1920 at 60 Hz\n");
    std::printf("  drops when the taps closed: %d; Box2D contacts then: engine %d, raw twin %d\n",
                side.atClose, side.contactsAtClose, side.rawContactsAtClose);
    std::printf("  bodies at the end: engine %d, raw twin %d; contacts: engine %d, raw twin %d\n",
                side.bodies, side.rawBodies, side.contacts, side.rawContacts);
    std::printf(
        "  moving bodies at the end awake: engine %d, raw twin %d; asleep: engine %d, raw twin "
        "%d\n",
        side.awake, side.rawAwake, side.asleep, side.rawAsleep);
    const SleepCensus& sc = play.census;
    std::printf(
        "  at game-scale sleep speeds: %d bodies slow (%d not counting drops' turning); %d "
        "touching groups, %d all slow holding %d bodies (%d holding %d not counting turning)\n",
        sc.slow, sc.slowRound, sc.groups, sc.slowGroups, sc.inSlowGroups, sc.slowRoundGroups,
        sc.inSlowRoundGroups);
    std::printf("  the same play with and without the twin: %s\n",
                play.inGlass == side.inGlass && play.contacts == side.contacts ? "yes" : "NO");
    std::printf("  drops counted into each glass:");
    for (int n : play.inGlass) std::printf(" %d", n);
    std::printf(
        "; level won: %s, result shown: %s; draw list %zu vertices, %zu triangles, %zu "
        "commands\n",
        play.won ? "yes" : "no", play.shown ? "yes" : "no", play.vertices, play.triangles,
        play.commands);
    Print("pouring, 500 to 1,000 drops:", pour);
    Print("all poured, ~1,000 drops, 10 s:", full);
    const Stats sf = Of(full.stepFrame), rf = Of(full.raw), nf = Of(full.idleFrame);
    const double ratio = rf.median > 0 ? sf.median / rf.median : 0;
    std::printf(
        "goals, all poured: frame with a step %.2fx the raw step (<= 1.25: %s); frame "
        "without a step %.3f ms (<= %.1f ms: %s)\n",
        ratio, ratio <= 1.25 ? "met" : "NOT met", nf.median, kIdleFrameGoalMs,
        nf.median <= kIdleFrameGoalMs ? "met" : "NOT met");
    const double pourStep = StepRatio(pour), fullStep = StepRatio(full);
    std::printf(
        "goal, tuned Box2D step / raw default step (<= 0.67): pouring %.2f (%s), all poured "
        "%.2f (%s); world scale x%g\n",
        pourStep, pourStep <= 0.67 ? "met" : "NOT met", fullStep,
        fullStep <= 0.67 ? "met" : "NOT met", play.lengthScale);
    std::fflush(stdout);

    const Stats pf = Of(pour.stepFrame);
    BenchResult("water")
        .Count("drops_at_close", side.atClose)
        .Add("pour_frame_median_ms", pf.median)
        .Add("pour_frame_p99_ms", pf.p99)
        .Add("pour_frame_max_ms", pf.max)
        .Add("full_frame_median_ms", sf.median)
        .Add("full_frame_p99_ms", sf.p99)
        .Add("full_frame_max_ms", sf.max)
        .Add("idle_frame_median_ms", nf.median)
        .Add("raw_step_median_ms", rf.median)
        .Ratio("frame_over_raw_step", sf.median, rf.median)
        .Add("step_ratio_pour", pourStep)
        .Add("step_ratio_full", fullStep)
        .Add("floor_step_full_ms", Of(full.floor).median)
        .Ratio("step_over_floor_full", Of(full.stepBox2d).median, Of(full.floor).median)
        .Ratio("step_over_floor_pour", Of(pour.stepBox2d).median, Of(pour.floor).median)
        .Count("awake_end", side.awake)
        .Count("raw_awake_end", side.rawAwake)
        .Count("asleep_end", side.asleep)
        .Count("raw_asleep_end", side.rawAsleep)
        .Count("slow_end", play.census.slow)
        .Count("in_slow_groups_end", play.census.inSlowGroups)
        .Count("in_slow_round_groups_end", play.census.inSlowRoundGroups)
        .Flag("won", play.won)
        .Print();
    state.counters["step_frame_ms"] = sf.median;
    state.counters["raw_step_ms"] = rf.median;
    state.counters["ratio"] = ratio;
    state.counters["step_ratio_pour"] = pourStep;
    state.counters["step_ratio_full"] = fullStep;
    state.counters["idle_frame_ms"] = nf.median;
  }
}

BENCHMARK(BM_WaterLevel)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
