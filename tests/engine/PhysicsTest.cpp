#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/LoadContext.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/TempDir.h"

// Box2D's own count of time-of-impact tests (exported, undeclared): the sweep's work, exactly.
extern int b2_toiCalls;

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kStep = 0.02f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Writes down every physics callback its object receives.
class Recorder : public Component {
 public:
  static void Reflect(TypeBuilder<Recorder>&) {}
  void OnTriggerEnter2D(Collider2D& other) override { Add("enter " + other.name()); }
  void OnTriggerExit2D(Collider2D& other) override { Add("exit " + other.name()); }
  void OnCollisionEnter2D(const Collision2D& c) override {
    Add("hit " + c.gameObject().name());
    hits.push_back(c);
  }
  void Add(const std::string& line) {
    log.push_back(line);
    if (outlives) outlives->push_back(line);
  }
  std::vector<std::string> log;
  std::vector<std::string>* outlives = nullptr;  // a copy that survives the component
  std::vector<Collision2D> hits;
};

// Switches off whatever enters its trigger.
class Bouncer : public Component {
 public:
  static void Reflect(TypeBuilder<Bouncer>&) {}
  void OnTriggerEnter2D(Collider2D& other) override { other.SetEnabled(false); }
};

using Lines = std::vector<std::string>;

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    Log::SetEcho(false);
    Log::Clear();
    engine.types().Register<Recorder>("Recorder");
    engine.types().Register<Bouncer>("Bouncer");
  }

  GameObject& Make(const std::string& name, glm::vec2 at, GameObject* parent = nullptr) {
    GameObject& o = engine.CreateObject(name, parent);
    o.transform().SetLocalPosition({at.x, at.y, 0});
    return o;
  }
  Rigidbody2D& Body(GameObject& o, float gravityScale = 1) {
    auto& rb = o.AddComponent<Rigidbody2D>();
    rb.SetGravityScale(gravityScale);
    return rb;
  }
  CircleCollider2D& Circle(GameObject& o, float radius, bool trigger = false) {
    auto& c = o.AddComponent<CircleCollider2D>();
    c.SetRadius(radius);
    c.SetIsTrigger(trigger);
    return c;
  }
  BoxCollider2D& Box(GameObject& o, glm::vec2 size, bool trigger = false) {
    auto& c = o.AddComponent<BoxCollider2D>();
    c.SetSize(size);
    c.SetIsTrigger(trigger);
    return c;
  }
  Collider2D* At(glm::vec2 p) { return Physics2D::OverlapPoint(engine, p); }
  void Frames(int n) { engine.RunFrames(n, kStep); }

  Engine engine;
};

bool Logged(const std::string& part) {
  for (const LogLine& l : Log::Lines())
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}

int FixtureCount(const b2Body* body) {
  int n = 0;
  for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++n;
  return n;
}

TEST_F(PhysicsTest, CompoundBodyOwnsCollidersDownToTheNextBody) {
  GameObject& line = Make("Line", {1, 2});
  auto& rb = Body(line);
  std::vector<CircleCollider2D*> circles;
  for (int i = 0; i < 3; ++i) circles.push_back(&Circle(Make("Dot", {0.2f * i, 0}, &line), 0.1f));
  GameObject& sub = Make("Sub", {0, 1}, &line);
  auto& subRb = Body(sub);
  auto& subCircle = Circle(Make("SubDot", {0, 0}, &sub), 0.1f);

  for (auto* c : circles) EXPECT_EQ(c->attachedRigidbody(), &rb);
  EXPECT_EQ(subCircle.attachedRigidbody(), &subRb);
  EXPECT_EQ(FixtureCount(rb.body()), 3);
  EXPECT_NEAR(rb.mass(), 3 * kPi * 0.01f, 1e-5f);
  // Placed in body space: the middle dot sits 0.2 to the right of the body's origin.
  EXPECT_EQ(At({1.2f, 2}), circles[1]);

  const b2Vec2 centre = rb.body()->GetLocalCenter();
  const float autoMass = rb.mass();
  const float centralInertia = rb.body()->GetInertia() - autoMass * centre.LengthSquared();
  rb.SetMass(2);
  EXPECT_FALSE(rb.useAutoMass());
  EXPECT_FLOAT_EQ(rb.mass(), 2);
  EXPECT_FLOAT_EQ(rb.body()->GetMass(), 2);
  EXPECT_NEAR(rb.body()->GetLocalCenter().x, centre.x, 1e-6f);
  EXPECT_NEAR(rb.body()->GetInertia() - 2 * centre.LengthSquared(), centralInertia * 2 / autoMass,
              1e-5f);

  // A body added later takes the colliders already below it off the static world.
  GameObject& late = Make("Late", {5, 0});
  auto& lateBox = Box(Make("Plank", {0, 0}, &late), {2, 0.5f});
  EXPECT_EQ(lateBox.attachedRigidbody(), nullptr);
  auto& lateRb = Body(late);
  EXPECT_EQ(lateBox.attachedRigidbody(), &lateRb);
  EXPECT_NEAR(lateRb.mass(), 1.0f, 1e-5f);

  // Switched off, the body hands them back to the world.
  lateRb.SetEnabled(false);
  EXPECT_EQ(At({5, 0}), &lateBox);
  EXPECT_EQ(lateBox.attachedRigidbody(), nullptr);
}

TEST_F(PhysicsTest, BodyTypeSwitchKeepsPosition) {
  auto& rb = Body(Make("Ball", {0, 10}));
  Circle(rb.gameObject(), 0.1f);
  Frames(10);
  const glm::vec2 p = rb.position();
  const glm::vec2 v = rb.velocity();
  ASSERT_LT(v.y, -1.0f);

  rb.SetBodyType(RigidbodyType2D::Kinematic);
  EXPECT_TRUE(rb.isKinematic());
  EXPECT_EQ(rb.position(), p);
  Frames(10);
  EXPECT_NEAR(rb.velocity().y, v.y, 1e-5f);  // no gravity on a kinematic body
  EXPECT_NEAR(rb.position().y, p.y + v.y * 10 * kStep, 1e-3f);

  const glm::vec2 q = rb.position();
  rb.SetBodyType(RigidbodyType2D::Static);
  rb.SetIsKinematic(false);  // only turns a kinematic body dynamic
  EXPECT_EQ(rb.bodyType(), RigidbodyType2D::Static);
  Frames(10);
  EXPECT_EQ(rb.position(), q);
  EXPECT_EQ(rb.transform().position().y, q.y);

  rb.SetBodyType(RigidbodyType2D::Dynamic);
  EXPECT_NEAR(rb.mass(), kPi * 0.01f, 1e-6f);
  Frames(10);
  EXPECT_LT(rb.position().y, q.y - 0.1f);
}

TEST_F(PhysicsTest, TriggerEnterAndExitReachCollidersAndBodies) {
  GameObject& zone = Make("Zone", {0, 0});
  Box(zone, {4, 1}, true);
  auto& zoneLog = zone.AddComponent<Recorder>();
  GameObject& ball = Make("Ball", {0, 2});
  Body(ball);
  auto& ballLog = ball.AddComponent<Recorder>();
  GameObject& shape = Make("Shape", {0, 0}, &ball);
  Circle(shape, 0.1f);
  auto& shapeLog = shape.AddComponent<Recorder>();

  Frames(60);  // falls through the zone
  EXPECT_EQ(zoneLog.log, (Lines{"enter Shape", "exit Shape"}));
  EXPECT_EQ(ballLog.log, (Lines{"enter Zone", "exit Zone"}));
  EXPECT_EQ(shapeLog.log, (Lines{"enter Zone", "exit Zone"}));

  // Destroyed while inside: the zone hears it leave, the dying ball hears nothing more.
  GameObject& stone = Make("Stone", {1, 0});
  Body(stone, 0);
  Circle(stone, 0.1f);
  Lines stoneLog;
  stone.AddComponent<Recorder>().outlives = &stoneLog;
  zoneLog.log.clear();
  Frames(1);
  EXPECT_EQ(zoneLog.log, (Lines{"enter Stone"}));
  engine.Destroy(stone);
  Frames(1);
  EXPECT_EQ(zoneLog.log, (Lines{"enter Stone", "exit Stone"}));
  EXPECT_EQ(stoneLog, (Lines{"enter Zone"}));

  // A callback that switches the visitor off: the visitor still hears enter before exit.
  GameObject& gate = Make("Gate", {20, 0});
  Box(gate, {1, 1}, true);
  gate.AddComponent<Bouncer>();
  GameObject& moth = Make("Moth", {20, 0});
  Body(moth, 0);
  Circle(moth, 0.1f);
  auto& mothLog = moth.AddComponent<Recorder>();
  Frames(1);
  EXPECT_EQ(mothLog.log, (Lines{"enter Gate", "exit Gate"}));
}

TEST_F(PhysicsTest, ShapesSwitchedOnAroundSleepingBodiesEnter) {
  // A resting ball inside a zone has its collider switched on...
  GameObject& zone = Make("Zone", {0, 0});
  Box(zone, {2, 2}, true);
  auto& zoneLog = zone.AddComponent<Recorder>();
  GameObject& ball = Make("Ball", {0, 0});
  auto& ballRb = Body(ball, 0);
  auto& ballShape = Circle(ball, 0.2f);
  ballShape.SetEnabled(false);
  Frames(60);
  ASSERT_FALSE(ballRb.IsAwake());
  ballShape.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(zoneLog.log, (Lines{"enter Ball"}));
  // ...and off again: it leaves at once.
  ballShape.SetEnabled(false);
  EXPECT_EQ(zoneLog.log, (Lines{"enter Ball", "exit Ball"}));

  // A trigger created around a body that has fallen asleep.
  GameObject& rock = Make("Rock", {10, 0});
  auto& rockRb = Body(rock, 0);
  Circle(rock, 0.2f);
  auto& rockLog = rock.AddComponent<Recorder>();
  Frames(60);
  ASSERT_FALSE(rockRb.IsAwake());
  GameObject& area = Make("Area", {10, 0});
  Circle(area, 1, true);
  Frames(1);
  EXPECT_EQ(rockLog.log, (Lines{"enter Area"}));
}

TEST_F(PhysicsTest, CollisionEnterReportsTheContactFromEachSide) {
  GameObject& ground = Make("Ground", {0, 0});
  Box(ground, {4, 0.5f});
  auto& groundLog = ground.AddComponent<Recorder>();
  GameObject& ball = Make("Ball", {0, 1});
  auto& rb = Body(ball);
  auto& ballLog = ball.AddComponent<Recorder>();
  GameObject& shape = Make("Shape", {0, 0}, &ball);
  Circle(shape, 0.1f);

  Frames(60);  // lands and stays: one collision, not one per step
  ASSERT_EQ(groundLog.log, (Lines{"hit Shape"}));
  ASSERT_EQ(ballLog.log, (Lines{"hit Ground"}));
  const Collision2D& seenByBall = ballLog.hits[0];
  EXPECT_EQ(seenByBall.rigidbody, nullptr);
  EXPECT_EQ(seenByBall.otherRigidbody, &rb);
  EXPECT_NEAR(seenByBall.normal.y, 1, 1e-4f);
  EXPECT_GT(seenByBall.relativeVelocity.y, 1);
  ASSERT_GE(seenByBall.contactCount, 1);
  EXPECT_NEAR(seenByBall.contacts[0].y, 0.25f, 0.02f);
  const Collision2D& seenByGround = groundLog.hits[0];
  EXPECT_EQ(seenByGround.rigidbody, &rb);
  EXPECT_NEAR(seenByGround.normal.y, -1, 1e-4f);
  EXPECT_LT(seenByGround.relativeVelocity.y, -1);
}

TEST_F(PhysicsTest, FallingBallComesToRestOnBoxGround) {
  Box(Make("Ground", {0, 0}), {6, 0.5f});
  GameObject& ball = Make("Ball", {0.3f, 3});
  auto& rb = Body(ball);
  Circle(ball, 0.25f);
  Frames(200);
  EXPECT_NEAR(rb.position().y, 0.5f, 0.01f);
  EXPECT_NEAR(glm::length(rb.velocity()), 0, 1e-3f);
  EXPECT_EQ(ball.transform().position().y, rb.position().y);
  EXPECT_EQ(ball.transform().position().x, rb.position().x);
}

// What the stroke asks for: some colliders looked through, and solid corners rounded off.
TEST_F(PhysicsTest, QueriesLookThroughChosenCollidersAndRoundSolidCorners) {
  auto& zone = Box(Make("Zone", {0, 0}), {8, 8}, true);
  auto& stone = Box(Make("Stone", {0, 0}), {2, 2});  // corner at (1, 1)
  GameObject& dropObject = Make("Drop", {-2, 0});
  auto& drop = Circle(dropObject, 0.3f);
  Frames(1);
  QueryFilter through;
  through.lookThrough = [&](const Collider2D& c) { return &c == &drop; };
  EXPECT_EQ(At({-2, 0}), &drop);
  EXPECT_EQ(Physics2D::OverlapPoint(engine, {-2, 0}, through), &zone);
  EXPECT_EQ(Physics2D::Raycast(engine, {-3, 0}, {1, 0}, 5, through).collider, &zone);
  through.startInColliders = false;
  EXPECT_EQ(Physics2D::Raycast(engine, {-3, 0}, {1, 0}, 5, through).collider, &stone);

  QueryFilter rounded;
  rounded.cornerRadius = 0.1f;
  const struct {
    glm::vec2 point;
    Collider2D* found;
  } cases[] = {
      {{0.99f, 0.99f}, &zone},    // in the corner beyond the arc
      {{0.975f, 0.975f}, &zone},  // still beyond it (the arc is 0.041 deep on the diagonal)
      {{0.95f, 0.95f}, &stone},   // inside the arc
      {{0.0f, 0.99f}, &stone},    // along a face nothing is rounded
      {{0.99f, 0.5f}, &stone},   {{-0.99f, -0.99f}, &zone},  // every corner
      {{1.01f, 0.5f}, &zone},                                // outside
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
    EXPECT_EQ(Physics2D::OverlapPoint(engine, c.point, rounded), c.found);
  }
  EXPECT_EQ(At({0.99f, 0.99f}), &stone) << "unfiltered, the corner is square";
}

TEST_F(PhysicsTest, EachQueryFollowsItsOwnFilter) {
  auto& zone = Box(Make("Zone", {0, 0}), {2, 2}, true);
  GameObject& rockObject = Make("Rock", {5, 0});
  auto& rockRb = Body(rockObject, 0);
  auto& rock = Circle(rockObject, 0.5f);

  struct Case {
    QueryFilter filter;
    Collider2D* point;     // what contains (0, 0)
    Collider2D* fromZone;  // ray from (0, 0) to the right
    float distance;
    Collider2D* fromRock;  // ray from inside the rock to the right
    Collider2D* fromLeft;  // ray from (-5, 0) through the zone into the rock
  };
  auto filter = [](bool triggers, bool startInside) {
    QueryFilter f;
    f.hitTriggers = triggers;
    f.startInColliders = startInside;
    return f;
  };
  const Case cases[] = {
      {filter(true, true), &zone, &zone, 0.0f, &rock, &zone},
      {filter(true, false), &zone, &rock, 4.5f, nullptr, &zone},
      {filter(false, true), nullptr, &rock, 4.5f, &rock, &rock},
      {filter(false, false), nullptr, &rock, 4.5f, nullptr, &rock},
  };
  for (const Case& c : cases) {
    const QueryFilter& f = c.filter;
    SCOPED_TRACE(testing::Message()
                 << "triggers " << f.hitTriggers << " start " << f.startInColliders);
    EXPECT_EQ(Physics2D::OverlapPoint(engine, {0, 0}, f), c.point);
    const RaycastHit2D hit = Physics2D::Raycast(engine, {0, 0}, {2, 0}, kInfinity, f);
    EXPECT_EQ(hit.collider, c.fromZone);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    if (c.fromZone == &rock) {
      EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
      EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    }
    EXPECT_EQ(Physics2D::Raycast(engine, {5, 0}, {1, 0}, kInfinity, f).collider, c.fromRock);
    EXPECT_EQ(Physics2D::Raycast(engine, {-5, 0}, {1, 0}, 10, f).collider, c.fromLeft);
    // Zero-length rays ask about the start point.
    Collider2D* const inside = f.startInColliders ? &rock : nullptr;
    EXPECT_EQ(Physics2D::Raycast(engine, {5, 0}, {0, 0}, kInfinity, f).collider, inside);
    EXPECT_EQ(Physics2D::Raycast(engine, {5, 0}, {1, 0}, 0, f).collider, inside);
    // The filter was that query's own: the next one, unfiltered, sees the zone again.
    EXPECT_EQ(At({0, 0}), &zone);
    EXPECT_EQ(Physics2D::Raycast(engine, {-5, 0}, {1, 0}, 10).collider, &zone);
  }

  const RaycastHit2D hit = Physics2D::Raycast(engine, {-5, 0}, {1, 0}, 10);
  EXPECT_EQ(hit.collider, &zone);
  EXPECT_NEAR(hit.distance, 4, 1e-4f);
  EXPECT_NEAR(hit.fraction, 0.4f, 1e-5f);
  EXPECT_FALSE(Physics2D::Raycast(engine, {-5, 0}, {1, 0}, 3));

  // Switched off or not simulated: gone from queries.
  rock.SetEnabled(false);
  EXPECT_EQ(At({5, 0}), nullptr);
  EXPECT_FALSE(Physics2D::Raycast(engine, {3, 0}, {1, 0}));
  rock.SetEnabled(true);
  rockRb.SetSimulated(false);
  EXPECT_EQ(At({5, 0}), nullptr);
  rockRb.SetSimulated(true);
  EXPECT_EQ(At({5, 0}), &rock);
}

TEST_F(PhysicsTest, OverlappingCollidersAnswerLatestCreatedFirst) {
  auto& older = Circle(Make("Older", {0, 0}), 1);
  auto& newer = Box(Make("Newer", {0, 0}), {1, 1});
  EXPECT_EQ(At({0, 0}), &newer);
  older.SetEnabled(false);
  older.SetEnabled(true);  // switching on again does not make it newer
  EXPECT_EQ(At({0, 0}), &newer);
  EXPECT_EQ(At({0.8f, 0}), &older);
  EXPECT_EQ(Physics2D::Raycast(engine, {0, 0}, {1, 0}).collider, &newer);
  // Two boxes met at the same distance.
  Box(Make("A", {10, 0}), {1, 1});
  auto& b = Box(Make("B", {10, 0}), {1, 1});
  EXPECT_EQ(Physics2D::Raycast(engine, {5, 0}, {1, 0}).collider, &b);
}

// A solid collider is what a point finds inside a trigger, whichever came first; among equals
// the newest.
TEST_F(PhysicsTest, APointInsideASolidAndATriggerFindsTheSolid) {
  for (bool triggerFirst : {true, false}) {
    SCOPED_TRACE(triggerFirst);
    Engine e;
    auto make = [&](const char* name, bool trigger) -> Collider2D& {
      GameObject& o = e.CreateObject(name);
      auto& box = o.AddComponent<BoxCollider2D>();
      box.SetSize({2, 2});
      box.SetIsTrigger(trigger);
      return box;
    };
    Collider2D* zone = nullptr;
    Collider2D* wall = nullptr;
    if (triggerFirst) zone = &make("Zone", true);
    wall = &make("Wall", false);
    if (!triggerFirst) zone = &make("Zone", true);
    auto& zone2 = make("Zone2", true);
    EXPECT_EQ(Physics2D::OverlapPoint(e, {0, 0}), wall);
    EXPECT_EQ(Physics2D::Raycast(e, {0, 0}, {0, 0}).collider, wall);
    wall->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint(e, {0, 0}), &zone2);  // the newer of two triggers
    (void)zone;
  }
}

// A chain of circles below a merging body: physics keeps about one per radius of its length,
// each standing for itself in contacts and queries, while the mass still counts them all.
TEST_F(PhysicsTest, AMergedChainKeepsACircleEveryRadiusAndWeighsThemAll) {
  GameObject& line = Make("Line", {0, 3});
  auto& rb = Body(line, 0);
  rb.SetMergeChildCircles(true);
  std::vector<CircleCollider2D*> members;
  for (int i = 0; i <= 100; ++i)  // 2 units long, a circle every 0.02
    members.push_back(&Circle(Make("Collider", {-1 + 0.02f * i, 0}, &line), 0.1f));
  Frames(1);
  int shapes = 0;
  float widestGap = 0, lastX = -10;
  for (auto* c : members) {
    shapes += c->shapeCount();
    if (c->shapeCount() == 0) continue;
    const float x = c->transform().position().x;
    if (lastX > -10) widestGap = std::max(widestGap, x - lastX);
    lastX = x;
  }
  EXPECT_GE(shapes, 20);
  EXPECT_LE(shapes, 22);
  EXPECT_LE(widestGap, 0.1f + 1e-4f);
  EXPECT_EQ(members.front()->shapeCount(), 1);
  EXPECT_EQ(members.back()->shapeCount(), 1);
  EXPECT_NEAR(rb.mass(), 101 * kPi * 0.01f, 1e-4f);
  // The centre of mass sits where the 101 circles' would.
  EXPECT_NEAR(rb.body()->GetLocalCenter().x, 0.0f, 1e-4f);

  // Everywhere along the line a point finds a member of it.
  for (float x = -1.05f; x <= 1.05f; x += 0.01f) {
    Collider2D* found = At({x, 3.05f});
    ASSERT_NE(found, nullptr) << x;
    EXPECT_EQ(found->gameObject().parent(), &line);
  }
  // A trigger the chain falls into hears the kept members, each once.
  GameObject& zone = Make("Zone", {0, 0});
  Box(zone, {4, 1}, true);
  auto& zoneLog = zone.AddComponent<Recorder>();
  rb.SetGravityScale(1);
  Frames(40);
  ASSERT_FALSE(zoneLog.log.empty());
  EXPECT_LE(static_cast<int>(zoneLog.log.size()), shapes);
  for (const std::string& entry : zoneLog.log) EXPECT_EQ(entry, "enter Collider");
  rb.SetGravityScale(0);
  rb.SetVelocity({0, 0});

  // A kept member taken away: its neighbours close the gap.
  auto it = std::find_if(members.begin() + 1, members.end(),
                         [](CircleCollider2D* c) { return c->shapeCount() == 1; });
  ASSERT_NE(it, members.end());
  const glm::vec2 where((*it)->transform().position());
  engine.Destroy((*it)->gameObject());
  Frames(1);
  ASSERT_NE(At(where), nullptr);
  EXPECT_EQ(At(where)->gameObject().parent(), &line);
  EXPECT_NEAR(rb.mass(), 100 * kPi * 0.01f, 1e-4f);
}

TEST_F(PhysicsTest, BadShapeDataIsAnErrorNotAnAbort) {
  struct Case {
    const char* type;
    Json points;
    const char* reason;
  };
  const Case cases[] = {
      {"PolygonCollider2D", Json::parse("[[0,0],[1,0]]"), "at least 3 points"},
      {"PolygonCollider2D", Json::parse("[[0,0],[1,0],[2,0]]"), "collinear"},
      {"PolygonCollider2D", Json::parse("[[0,0],[1,0],[1,1],[1.001,1]]"), "welded"},
      {"PolygonCollider2D", Json::parse("[[0,0],[2,2],[2,0],[0,2]]"), "intersect"},
      {"EdgeCollider2D", Json::parse("[[0,0],[0.002,0]]"), "welded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points.dump());
    const Json scene = {
        {"objects",
         {{{"name", "Bad"}, {"components", {{{"type", c.type}, {"points", c.points}}}}}}}};
    try {
      engine.LoadSceneJson(scene, "bad", "bad.json");
      ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.path(), "/objects/0/components/0/points");
      EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
    }
  }

  // At run time: a log line, and the old outline stays.
  auto& poly = Make("Poly", {0, 0}).AddComponent<PolygonCollider2D>();
  EXPECT_FALSE(poly.SetPoints({{0, 0}, {1, 0}}));
  EXPECT_TRUE(Logged("at least 3 points"));
  EXPECT_EQ(At({0.25f, 0.25f}), &poly);

  // A concave outline of more than 8 points is split, and its notch stays empty.
  const std::vector<glm::vec2> u{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1},
                                 {1, 1}, {1, 3}, {0, 3}, {0, 2}, {0, 1}};
  GameObject& cup = Make("Cup", {10, 0});
  auto& cupShape = cup.AddComponent<PolygonCollider2D>();
  ASSERT_TRUE(cupShape.SetPoints(u));
  EXPECT_GT(cupShape.shapeCount(), 1);
  EXPECT_EQ(At({10.5f, 2.5f}), &cupShape);
  EXPECT_EQ(At({11.5f, 2.5f}), nullptr);
  EXPECT_EQ(At({11.5f, 0.5f}), &cupShape);
}

TEST_F(PhysicsTest, SceneDataSetsBodiesAndMaterials) {
  const auto dir = testsupport::FreshTempDir("physics");
  ASSERT_FALSE(dir.empty());
  std::filesystem::create_directories(dir / "materials");
  std::ofstream(dir / "materials" / "ice.physics.json")
      << R"({"friction": 0.05, "bounciness": 0.3})";
  EngineConfig config;
  config.contentDir = dir;
  Engine e(config);
  auto load = [&](Json rb, Json circle) {
    rb["type"] = "Rigidbody2D";
    circle["type"] = "CircleCollider2D";
    e.LoadSceneJson({{"objects", {{{"name", "Ball"}, {"components", {rb, circle}}}}}}, "s",
                    "s.json");
  };
  load({{"bodyType", "Kinematic"}, {"gravityScale", 0.5}},
       {{"radius", 0.2}, {"sharedMaterial", "ice"}});
  auto* rb = e.FindObjectOfType<Rigidbody2D>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_EQ(rb->body()->GetType(), b2_kinematicBody);
  EXPECT_FLOAT_EQ(rb->body()->GetGravityScale(), 0.5f);
  const b2Fixture* f = rb->body()->GetFixtureList();
  ASSERT_NE(f, nullptr);
  EXPECT_FLOAT_EQ(f->GetFriction(), 0.05f);
  EXPECT_FLOAT_EQ(f->GetRestitution(), 0.3f);
  EXPECT_FLOAT_EQ(f->GetShape()->m_radius, 0.2f * e.physics().lengthScale());  // Box2D's units

  EXPECT_THROW(load({{"bodyType", "Floating"}}, Json::object()), ContentError);
  try {
    load(Json::object(), {{"sharedMaterial", "lava"}});
    ADD_FAILURE() << "no error";
  } catch (const ContentError& err) {
    EXPECT_NE(err.reason().find("physics material \"lava\""), std::string::npos);
  }
  std::filesystem::remove_all(dir);
}

TEST_F(PhysicsTest, CodeMovesAndForcesReachBodies) {
  // A sleeping body moved by code wakes where it was put.
  GameObject& ball = Make("Ball", {0, 0});
  auto& rb = Body(ball, 0);
  Circle(ball, 0.1f);
  Frames(60);
  ASSERT_FALSE(rb.IsAwake());
  ball.transform().SetPosition({3, 4, 0});
  Frames(1);
  EXPECT_EQ(rb.position(), glm::vec2(3, 4));
  EXPECT_TRUE(rb.IsAwake());

  // A static collider moved by code is found at its new place after the next step.
  GameObject& wall = Make("Wall", {20, 0});
  auto& wallBox = Box(wall, {1, 1});
  wall.transform().SetPosition({30, 0, 0});
  Frames(1);
  EXPECT_EQ(At({30, 0}), &wallBox);
  EXPECT_EQ(At({20, 0}), nullptr);

  // A constant force pushes every step, AddForce for one step.
  GameObject& drop = Make("Drop", {-10, 0});
  auto& dropRb = Body(drop, 0);
  Circle(drop, 0.1f);
  drop.AddComponent<ConstantForce2D>().force = {dropRb.mass() * 1.0f, 0};
  rb.AddForce({rb.mass() * 50.0f, 0});
  Frames(50);
  EXPECT_NEAR(dropRb.velocity().x, 1.0f, 1e-4f);
  EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-4f);
}

// Box2D alone holds a body to 2 of its lengths per step; the world splits fast steps so a
// body keeps its speed, forces still push for the whole step, and a trigger in the way is met.
TEST_F(PhysicsTest, FastBodiesKeepTheirSpeedPushesAndTriggers) {
  for (const float speed : {20.0f, 45.0f, 95.0f}) {
    SCOPED_TRACE(speed);
    const float y = speed;  // each in its own lane
    GameObject& gate = Make("Gate", {6, y});
    Box(gate, {0.5f, 1}, true);
    auto& gateLog = gate.AddComponent<Recorder>();
    GameObject& ball = Make("Ball", {0, y});
    auto& rb = Body(ball, 0);
    Circle(ball, 0.1f);
    auto& push = ball.AddComponent<ConstantForce2D>();
    Frames(1);
    rb.SetVelocity({speed, 0});
    push.force = {0, rb.mass() * 2.0f};
    Frames(10);
    EXPECT_NEAR(rb.velocity().x, speed, 1e-3f * speed);
    EXPECT_NEAR(rb.velocity().y, 0.4f, 1e-3f) << "2 units per second per second for 0.2 s";
    EXPECT_NEAR(rb.position().x, speed * 0.2f, 0.01f * speed);
    if (speed * 0.2f > 6.5f) {
      EXPECT_EQ(gateLog.log, (Lines{"enter Ball", "exit Ball"}));
    }
    engine.Destroy(ball);
    engine.Destroy(gate);
    Frames(1);
  }
}

TEST_F(PhysicsTest, ALineHoldingWaterSweepsOnlyTheDropsFallingIn) {
  GameObject& ground = Make("Ground", {0, -0.6f});
  Box(ground, {6, 0.2f});
  // A cup drawn as a line: a swept body of overlapping circles.
  GameObject& cup = Make("Cup", {0, 0});
  auto& line = Body(cup);
  line.SetIsBullet(true);
  int n = 0;
  auto circle = [&](glm::vec2 at) { Circle(Make("C" + std::to_string(n++), at, &cup), 0.1f); };
  for (float x = -1.0f; x <= 1.0f; x += 0.05f) circle({x, -0.4f});
  for (float y = -0.35f; y <= 0.6f; y += 0.05f) {
    circle({-1.0f, y});
    circle({1.0f, y});
  }
  std::vector<GameObject*> drops;
  auto drop = [&](glm::vec2 at) {
    GameObject& d = Make("Drop", at);
    Body(d);
    Circle(d, 0.06f);
    drops.push_back(&d);
  };
  for (int i = 0; i < 150; ++i)
    drop({-0.8f + 0.13f * static_cast<float>(i % 13), -0.2f + 0.13f * static_cast<float>(i / 13)});
  Frames(100);
  int most = 0;
  // Drops falling onto the rims, each hit moving the cup.
  for (int i = 0; i < 60; ++i) {
    if (i % 3 == 0) drop({i % 2 ? -1.0f : 1.0f, 4});
    b2_toiCalls = 0;
    Frames(1);
    most = std::max(most, b2_toiCalls);
  }
  // Each hit used to sweep the 150 drops held again, up to eight times each: 14,000 tests in
  // a step here. The drops falling in need tens.
  EXPECT_LT(most, 1000);
  for (GameObject* d : drops) {
    const glm::vec3 p = d->transform().position();
    EXPECT_FALSE(p.y < -0.45f && std::abs(p.x) < 0.9f) << "through the cup's floor at " << p.x;
  }
}

// A line dropped fast into water resting on the ground meets a drop after a drop in one step:
// past a few hits its pairs with drops leave Box2D's sweep (each hit swept all of them again),
// and a drop that went into the line is put back where it met it. None ends above the line.
TEST_F(PhysicsTest, ALineFallingIntoRestingWaterHasBoundedSweepsAndLetsNoDropThrough) {
  GameObject& ground = Make("Ground", {0, -0.6f});
  Box(ground, {6, 0.2f});
  for (const float x : {-1.6f, 1.6f}) Box(Make("Wall", {x, 0}), {0.2f, 2});
  std::vector<GameObject*> drops;
  for (int i = 0; i < 240; ++i) {
    GameObject& d = Make("Drop", {-1.4f + 0.125f * static_cast<float>(i % 23),
                                  -0.44f + 0.125f * static_cast<float>(i / 23)});
    Body(d);
    Circle(d, 0.06f);
    drops.push_back(&d);
  }
  Frames(150);  // settled: about ten rows deep
  GameObject& stroke = Make("Line", {0, 1.6f});
  auto& line = Body(stroke);
  line.SetIsBullet(true);
  line.SetMergeChildCircles(true);
  for (float x = -1.0f; x <= 1.0f; x += 0.02f) Circle(Make("C", {x, 0}, &stroke), 0.1f);
  Frames(1);
  line.SetVelocity({0, -12});
  auto side = [&](const GameObject& d) {
    const glm::vec3 p = stroke.transform().InverseTransformPoint(d.transform().position());
    return std::abs(p.x) < 0.8f ? (p.y > 0 ? 1 : -1) : 0;
  };
  std::vector<int> was;
  for (GameObject* d : drops) was.push_back(side(*d));
  int most = 0, through = 0;
  for (int i = 0; i < 40; ++i) {
    b2_toiCalls = 0;
    Frames(1);
    most = std::max(most, b2_toiCalls);
    for (size_t k = 0; k < drops.size(); ++k) {
      const int now = side(*drops[k]);
      if (was[k] < 0 && now > 0) ++through;
      was[k] = now;
    }
  }
  EXPECT_EQ(through, 0);
  // Every hit swept the line's 800 pairs again: 13,000 tests in one step here.
  EXPECT_LT(most, 6000);
  EXPECT_GT(engine.physics().caughtDrops(), 0)
      << "the catch was not needed: the test shows nothing";
}

}  // namespace
}  // namespace engine
