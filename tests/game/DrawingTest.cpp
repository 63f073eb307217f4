// Strokes drawn with a scripted pointer over a small level: points, segments, pieces, the
// break-off and its aiming line, the finger-up body, the ink gauge and the pencil cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/drawing/FingerAim.h"
#include "game/drawing/LinePieceJoiner.h"
#include "game/drawing/PencilSkin.h"
#include "game/level/GameManager.h"
#include "game/objects/SineRotator.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/QuietLog.h"

using namespace engine;
using game::GameManager;

namespace {

// A plain draw zone of 8 x 8 around the origin, a fixing zone of another name to its right,
// a solid block below, the HUD and one button in the bottom-left corner.
const char* const kLevel = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "DragArea", "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [8, 8]}]},
  {"name": "Fixed_DragArea", "position": [5, 0],
   "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [2, 8]}]},
  {"name": "Block", "position": [0, -6], "components": [{"type": "BoxCollider2D", "size": [4, 1]}]},
  {"name": "Pencil", "id": "pencil", "components": [{"type": "TrignometricRotation"}]},
  {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
    {"name": "Gauge", "id": "gauge", "components": [{"type": "RectTransform"},
      {"type": "Slider", "interactable": false, "value": 1}]},
    {"name": "Percent", "id": "percent", "components": [{"type": "RectTransform"},
      {"type": "Text", "text": "100 %", "raycastTarget": false}]},
    {"name": "Star1", "id": "s1", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}]},
    {"name": "Star2", "id": "s2", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}]},
    {"name": "Star3", "id": "s3", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}]},
    {"name": "Button", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [100, 100],
       "sizeDelta": [150, 150]},
      {"type": "Image"}, {"type": "Button"}]}]},
  {"name": "Level", "components": [{"type": "GameManager",
    "lineColor": [0.2, 0.3, 0.4, 1], "BaseMaterial": "LineBase", "LineChildsTag": "Ink",
    "lineMaterial": "Line", "Pencil": {"ref": "pencil"},
    "PenCapacity": {"ref": "gauge", "component": "Slider"},
    "PenPercent": {"ref": "percent", "component": "Text"},
    "Star1": {"ref": "s1", "component": "Image"}, "Star2": {"ref": "s2", "component": "Image"},
    "Star3": {"ref": "s3", "component": "Image"}}]}
]})";

class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.LoadSceneJson(Json::parse(kLevel), "Drawing", "drawing-fixture");
    gm = engine.FindObjectOfType<GameManager>();
    ASSERT_NE(gm, nullptr);
    Frame();  // set-up
    Log::Clear();
  }

  void Frame() { engine.Frame(1.0f / 60.0f); }
  void Down(glm::vec2 w) { engine.Down(w); }
  void Move(glm::vec2 w) { engine.Move(w); }
  void Up() { engine.Up(); }
  // A stroke from `from` in `steps` equal moves of `step` each, finger still down.
  void Drag(glm::vec2 from, glm::vec2 step, int steps) {
    Down(from);
    for (int i = 1; i <= steps; ++i) Move(from + step * static_cast<float>(i));
  }
  GameObject* Line() const { return gm->currentLine.get(); }
  size_t Segments() const { return Line() ? Line()->children().size() : 0; }
  GameObject& Segment(size_t i) const { return *Line()->children().at(i); }
  float Ink() const { return gm->inkGauge->value(); }

  testsupport::QuietLog quiet;
  testsupport::ContentEngine engine;
  GameManager* gm = nullptr;
};

void ExpectNear(glm::vec2 a, glm::vec2 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

TEST_F(DrawingTest, SegmentsStartAtTheSecondPointAndPiecesAtTheSecondSegment) {
  Down({-2, 0});
  Move({-1.985f, 0});  // the press point is the first point
  ASSERT_EQ(gm->points.size(), 1u);
  EXPECT_EQ(Segments(), 0u);

  Move({-1.97f, 0});  // the second, 0.02 further along
  ASSERT_EQ(Segments(), 1u);
  GameObject& first = Segment(0);
  EXPECT_EQ(first.name(), "Collider");
  EXPECT_EQ(first.tag(), "Ink");
  ExpectNear(glm::vec2(first.transform().position()), {-1.99f, 0});
  ExpectNear(glm::vec2(first.transform().right()), {1, 0});
  auto* circle = first.GetComponent<CircleCollider2D>();
  ASSERT_NE(circle, nullptr);
  EXPECT_FLOAT_EQ(circle->radius(), 0.1f);
  EXPECT_FALSE(circle->enabled());
  ASSERT_NE(circle->sharedMaterial(), nullptr);
  EXPECT_EQ(circle->sharedMaterial()->AssetName(), "LineBase");
  EXPECT_EQ(first.GetComponent<LineRenderer>(), nullptr);
  EXPECT_EQ(first.GetComponent<game::LinePieceJoiner>(), nullptr);

  Move({-1.95f, 0});
  ASSERT_EQ(Segments(), 2u);
  GameObject& second = Segment(1);
  auto* piece = second.GetComponent<LineRenderer>();
  ASSERT_NE(piece, nullptr);
  EXPECT_NE(second.GetComponent<game::LinePieceJoiner>(), nullptr);
  EXPECT_EQ(gm->lastPiece.get(), piece);
  EXPECT_EQ(piece->positionCount(), 2);
  EXPECT_FLOAT_EQ(piece->startWidth, 0.2f);
  EXPECT_FLOAT_EQ(piece->endWidth, 0.2f);
  EXPECT_EQ(piece->startColor, (Color{0.2f, 0.3f, 0.4f, 1}));
  EXPECT_EQ(piece->numCapVertices, 90);
  EXPECT_TRUE(piece->useWorldSpace);
  ASSERT_NE(piece->sharedMaterial, nullptr);
  EXPECT_EQ(piece->sharedMaterial->AssetName(), "Line");
  EXPECT_EQ(piece->sortingOrder, -51);  // until the piece's first frame

  Frame();
  EXPECT_EQ(piece->sortingOrder, 3);
  ExpectNear(glm::vec2(piece->GetPosition(0)), glm::vec2(second.transform().position()));
  ExpectNear(glm::vec2(piece->GetPosition(1)), glm::vec2(first.transform().position()));

  EXPECT_EQ(Log::Count("hit0"), 2);
  EXPECT_EQ(Segments(), 2u) << "one segment per hit0, none on a frame without a point";
  EXPECT_GE(Log::Count("DragArea"), 3);  // the collider under the finger, every hold frame
  EXPECT_EQ(gm->lastCollider->gameObject().name(), "DragArea");
}

TEST_F(DrawingTest, PointsAreTakenAlongTheFingersPathEveryTwoHundredths) {
  struct Step {
    float finger;  // x, along y = 0
    size_t points;
    float travel;  // since the last point
  };
  const Step steps[] = {
      {-1.99f, 1, 0.01f},     // the press point at once, then travel gathers
      {-1.985f, 1, 0.015f},   // still below the spacing
      {-1.975f, 2, 0.005f},   // past it: a point 0.02 after the last, the rest carried on
      {-1.975f, 2, 0.005f},   // held still: nothing grows
      {-1.005f, 50, 0.015f},  // a flick: every 0.02 of its path, in this one frame
  };
  Down({-2, 0});
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "finger " << s.finger);
    Move({s.finger, 0});
    EXPECT_EQ(gm->points.size(), s.points);
    EXPECT_NEAR(gm->travel, s.travel, 1e-4f);
  }
  for (size_t i = 1; i < gm->points.size(); ++i)
    EXPECT_NEAR(glm::distance(gm->points[i - 1], gm->points[i]), 0.02f, 1e-4f);
  EXPECT_EQ(Segments(), gm->points.size() - 1);
}

// However fast the finger, the line starts at the press point, ends under the finger and has
// the same points for the same path.
TEST_F(DrawingTest, AStrokeOfOneLengthHasOnePointCountAtAnySpeed) {
  const glm::vec2 from{-3, -1}, to{2.4f, 1.7f};
  size_t count = 0;
  for (float perFrame : {0.01f, 0.1f, 0.25f, 0.4f, 0.6f, 1.4f}) {
    SCOPED_TRACE(perFrame);
    engine.LoadSceneJson(Json::parse(kLevel), "Drawing", "drawing-fixture");
    gm = engine.FindObjectOfType<GameManager>();
    Frame();
    const float length = glm::distance(from, to);
    const int moves = static_cast<int>(std::ceil(length / perFrame));
    Down(from);
    for (int i = 1; i <= moves; ++i)
      Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
    ASSERT_FALSE(gm->points.empty());
    ExpectNear(gm->points.front(), from);
    EXPECT_LE(glm::distance(gm->points.back(), to), 0.02f);
    if (count == 0) count = gm->points.size();
    EXPECT_NEAR(static_cast<double>(gm->points.size()), static_cast<double>(count), 1.0);
    EXPECT_EQ(Segments(), gm->points.size() - 1);
    GameObject* line = Line();
    Up();
    // What physics sees of the released line covers its whole path: no hole a drop (radius
    // 0.06) could pass.
    engine.physics().SyncTransforms();
    std::vector<glm::vec2> shapes;
    for (const auto& segment : line->children())
      if (segment->GetComponent<CircleCollider2D>()->shapeCount() > 0)
        shapes.emplace_back(segment->transform().position());
    float worst = 0;
    for (float t = 0.02f; t <= 0.98f; t += 0.002f) {
      const glm::vec2 p = from + (to - from) * t;
      float nearest = 1e9f;
      for (const glm::vec2 c : shapes) nearest = std::min(nearest, glm::distance(p, c));
      worst = std::max(worst, nearest);
    }
    EXPECT_LE(worst, 0.06f);
  }
  EXPECT_NEAR(static_cast<double>(count), 2.7 * std::sqrt(5.0) / 0.02 + 1, 2.0);
}

TEST_F(DrawingTest, AStrokeStartsAtTheFirstDrawZoneAndKeepsToIt) {
  // Started in empty space and dragged over the block onto the zone: nothing is stored before
  // the zone, which then rules; the line starts at its edge.
  Down({0, -8});
  Move({0, -7.5f});
  Move({0, -6.2f});
  Move({0.3f, -6.2f});
  EXPECT_TRUE(gm->points.empty());
  Move({0.3f, -3.5f});
  ASSERT_GE(gm->points.size(), 2u);
  EXPECT_EQ(gm->lastCollider->gameObject().name(), "DragArea");
  EXPECT_NEAR(gm->points.front().y, -4.0f, 0.03f);
  EXPECT_EQ(Segments(), gm->points.size() - 1);
  Up();

  // From a plain zone onto a zone of another name: each point step logs and stores nothing,
  // and lays nothing either.
  Log::Clear();
  Drag({3.5f, 0}, {0.2f, 0}, 2);
  Move({4.3f, 0});
  EXPECT_LT(gm->points.back().x, 4.0f);
  EXPECT_GE(Log::Count("colliders are not same so ,up"), 10);
  EXPECT_EQ(gm->lastCollider->gameObject().name(), "DragArea") << "the other zone never took over";
  EXPECT_EQ(Segments(), gm->points.size() - 1);
  EXPECT_EQ(Log::Count("hit0"), static_cast<int>(Segments()));
}

// Each segment in its own place: no two on one spot.
void ExpectNoPile(const GameObject& line) {
  const auto& kids = line.children();
  for (size_t i = 1; i < kids.size(); ++i)
    EXPECT_GT(glm::distance(kids[i]->transform().position(), kids[i - 1]->transform().position()),
              0.005f)
        << "segments " << i - 1 << " and " << i << " on one spot";
}

// A stroke begun on a line released earlier draws from where it reaches the zone.
TEST_F(DrawingTest, AStrokeStartedOnAnEarlierLineDrawsFromTheZone) {
  Drag({-1, -3}, {0.25f, 0}, 8);
  Up();
  for (int i = 0; i < 120; ++i) Frame();  // the line falls out of the zone onto the block
  const GameObject& first = *gm->finishedLines.at(0);
  const glm::vec2 on(first.children()[first.children().size() / 2]->transform().position());
  ASSERT_LT(on.y, -5.0f);
  ASSERT_NE(engine.physics().OverlapPoint(on, {}), nullptr);

  Down(on);
  for (int i = 1; i <= 12; ++i) Move(on + glm::vec2(0, 0.25f * static_cast<float>(i)));
  ASSERT_GE(gm->points.size(), 2u);
  for (const glm::vec2 p : gm->points) EXPECT_GE(p.y, -4.02f);
  EXPECT_EQ(Segments(), gm->points.size() - 1);
  ExpectNoPile(*Line());
  const glm::vec2 top(Segment(Segments() - 1).transform().position());
  EXPECT_NEAR(top.y, on.y + 3.0f, 0.03f);
}

// A stone inside the zone is solid: the finger finds the stone, not the zone, so the stroke
// stores no point in it, and the piece after it does not reach back across it.
TEST_F(DrawingTest, AStrokeAcrossAWallStoresNoPointInItAndTheLineStaysOut) {
  GameObject& wall = engine.CreateObject("Stone");
  wall.transform().SetPosition({0, 0, 0});
  wall.AddComponent<BoxCollider2D>().SetSize({0.3f, 3});
  Frame();
  Drag({-2, 0.5f}, {0.5f, 0}, 8);  // right across the wall, swipe speed
  ASSERT_FALSE(gm->points.empty());
  for (const glm::vec2 p : gm->points) EXPECT_FALSE(std::fabs(p.x) <= 0.15f) << p.x;
  for (size_t i = 0; i < Segments(); ++i)
    EXPECT_GT(std::fabs(Segment(i).transform().position().x), 0.15f) << i;
  Up();
  for (int i = 0; i < 30; ++i) Frame();
  for (const GameObject* line : {gm->finishedLines[0].get()})
    for (const auto& segment : line->children()) {
      const glm::vec3 p = segment->transform().position();
      if (p.y < -1.5f || p.y > 1.5f) continue;
      EXPECT_GT(std::fabs(p.x), 0.15f) << "a segment inside the wall";
    }
}

TEST_F(DrawingTest, ATapLeavesNoLine) {
  Down({0, 0});
  GameObject* line = Line();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->name(), "Line");
  Up();
  EXPECT_EQ(gm->currentLine.get(), nullptr);
  EXPECT_EQ(engine.Find("Line"), nullptr);
  EXPECT_TRUE(gm->finishedLines.empty());
  EXPECT_EQ(gm->releases, 0);
}

TEST_F(DrawingTest, FingerUpMakesOneBodyOf500TimesItsAutomaticMass) {
  Drag({-2, 1}, {0.25f, 0}, 9);
  const size_t n = Segments();
  ASSERT_EQ(n, 112u);  // 2.25 units at 0.02
  GameObject* line = Line();
  Up();
  auto* body = line->GetComponent<Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  engine.physics().SyncTransforms();  // the merged shapes are chosen before the next step
  EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
  EXPECT_FALSE(body->useAutoMass());
  const float circleArea = std::numbers::pi_v<float> * 0.1f * 0.1f;
  EXPECT_NEAR(body->mass(), 500.0f * static_cast<float>(n) * circleArea, 1e-2f);
  int shapes = 0;
  for (const auto& segment : line->children()) {
    auto* circle = segment->GetComponent<CircleCollider2D>();
    EXPECT_TRUE(circle->enabled());
    EXPECT_EQ(circle->attachedRigidbody(), body);
    shapes += circle->shapeCount();
  }
  // Physics sees a circle about every radius of the line, the first and the last among them.
  EXPECT_GE(shapes, 23);
  EXPECT_LE(shapes, 26);
  EXPECT_EQ(line->children().front()->GetComponent<CircleCollider2D>()->shapeCount(), 1);
  EXPECT_EQ(line->children().back()->GetComponent<CircleCollider2D>()->shapeCount(), 1);
  EXPECT_TRUE(body->isBullet());
  ASSERT_EQ(gm->finishedLines.size(), 1u);
  EXPECT_EQ(gm->finishedLines[0].get(), line);
  ExpectNear(glm::vec2(line->transform().position()), {0, 0});
}

TEST_F(DrawingTest, QueriesFindReleasedLinesButNotTheOneBeingDrawn) {
  Drag({-2, 2}, {0.25f, 0}, 6);
  GameObject* first = Line();
  Up();
  Drag({-2, -2}, {0.25f, 0}, 6);
  ASSERT_GE(Segments(), 3u);

  auto pointQuery = [&](const GameObject& segment) {
    return engine.physics()
        .Raycast(glm::vec2(segment.transform().position()), glm::vec2(0), 1)
        .collider;
  };
  Collider2D* released = pointQuery(*first->children()[2]);
  ASSERT_NE(released, nullptr);
  EXPECT_EQ(released->gameObject().parent(), first);
  Collider2D* drawing = pointQuery(Segment(2));
  ASSERT_NE(drawing, nullptr);
  EXPECT_EQ(drawing->gameObject().name(), "DragArea");
}

// Along the top edge of the zone the side ray above the segment starts outside it and meets
// nothing, while the others start inside the zone: the stroke breaks off.
class BreakOffTest : public DrawingTest {
 protected:
  void BreakOffAtTopEdge() {
    Drag({-2, 3.97f}, {0.015f, 0}, 2);
    ASSERT_EQ(Segments(), 1u);
    EXPECT_FALSE(gm->brokenOff);  // the first segment has nothing to fall back to
    Move({-1.955f, 3.97f});
    ASSERT_TRUE(gm->brokenOff);
  }
};

TEST_F(BreakOffTest, DropsTheNewestSegmentAndAimsFromTheOneBefore) {
  BreakOffAtTopEdge();
  GameObject& prev = Segment(0);
  EXPECT_EQ(gm->currentSegment.get(), &prev);
  EXPECT_EQ(gm->currentSegmentCollider.get(), prev.GetComponent<CircleCollider2D>());
  EXPECT_EQ(gm->points.size(), 2u);
  EXPECT_NE(prev.GetComponent<game::FingerAim>(), nullptr);
  GameObject* aim = gm->aimLine.get();
  ASSERT_NE(aim, nullptr);
  EXPECT_EQ(aim->name(), "PreDictLine");
  EXPECT_EQ(aim->parent(), nullptr);
  ExpectNear(glm::vec2(aim->transform().position()), glm::vec2(prev.transform().position()));
  auto* guide = aim->GetComponent<LineRenderer>();
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(gm->lastPiece.get(), guide);
  EXPECT_FLOAT_EQ(guide->startWidth, 0.05f);
  EXPECT_EQ(guide->endColor, (Color{0.2f, 0.3f, 0.4f, 0.5f}));
  EXPECT_EQ(guide->sortingOrder, 2);
  EXPECT_NE(aim->GetComponent<game::LinePieceJoiner>(), nullptr);
  Frame();
  EXPECT_EQ(Segments(), 1u);  // the dropped segment is gone at the end of its frame

  // No ink is spent while aiming; the aiming line and the segment follow the finger.
  const float ink = Ink();
  Move({-0.8f, 3.97f});
  EXPECT_TRUE(gm->pencil->activeSelf());
  EXPECT_EQ(Ink(), ink);
  Move({-1.0f, 5.0f});
  Frame();
  EXPECT_EQ(Ink(), ink);
  EXPECT_TRUE(gm->brokenOff);
  ExpectNear(glm::vec2(guide->GetPosition(0)), glm::vec2(aim->transform().position()));
  ExpectNear(glm::vec2(guide->GetPosition(1)), {-1.0f, 5.0f}, 1e-3f);
  EXPECT_EQ(guide->sortingOrder, 2);
  const glm::vec2 toFinger =
      glm::normalize(glm::vec2(-1.0f, 5.0f) - glm::vec2(prev.transform().position()));
  ExpectNear(glm::vec2(prev.transform().right()), toFinger, 1e-3f);

  // Back inside the zone all three rays meet it: the break-off ends.
  Move({-1.1f, 2.0f});
  EXPECT_FALSE(gm->brokenOff);
  Frame();
  EXPECT_EQ(gm->aimLine.get(), nullptr);
  EXPECT_EQ(engine.Find("PreDictLine"), nullptr);
  EXPECT_EQ(prev.GetComponent<game::FingerAim>(), nullptr);
  Move({-1.1f, 1.5f});
  EXPECT_GT(gm->points.size(), 3u);
  EXPECT_EQ(Segments(), gm->points.size() - 1);
}

TEST_F(DrawingTest, EitherSideRayMeetingNothingBreaksOff) {
  // Moving right, the ray above the segment leaves the zone at its top edge, the one below at
  // its bottom edge; the centre ray still starts inside.
  for (float y : {3.97f, -3.97f}) {
    SCOPED_TRACE(y);
    engine.LoadSceneJson(Json::parse(kLevel), "Drawing", "drawing-fixture");
    gm = engine.FindObjectOfType<GameManager>();
    Frame();
    Drag({-2, y}, {0.3f, 0}, 3);
    EXPECT_TRUE(gm->brokenOff);
    EXPECT_TRUE(gm->rayCentre);
    EXPECT_EQ(static_cast<bool>(gm->rayAbove), y < 0);
    EXPECT_EQ(static_cast<bool>(gm->rayBelow), y > 0);
    Up();
  }
}

TEST_F(BreakOffTest, TheNextPressEndsABreakOffLeftByTheFingerUp) {
  // An earlier line has already released the level, so the finger-up keeps the aiming line.
  Drag({-2, -2}, {0.3f, 0}, 4);
  Up();
  ASSERT_EQ(gm->releases, 1);

  BreakOffAtTopEdge();
  GameObject& prev = Segment(0);
  Up();
  EXPECT_TRUE(gm->brokenOff);
  ASSERT_NE(gm->aimLine.get(), nullptr);

  Down({-2, 0});
  EXPECT_FALSE(gm->brokenOff);
  EXPECT_EQ(gm->aimLine.get(), nullptr);
  EXPECT_EQ(engine.Find("PreDictLine"), nullptr);
  EXPECT_EQ(prev.GetComponent<game::FingerAim>(), nullptr);
  for (int i = 1; i <= 3; ++i) Move({-2 + 0.3f * static_cast<float>(i), 0});
  EXPECT_GE(gm->points.size(), 45u);
  EXPECT_EQ(Segments(), gm->points.size() - 1);
}

TEST_F(DrawingTest, APressOnASelectedButtonRefusesTheWholeStroke) {
  Down({-4.4f, -8.6f});  // on the button
  EXPECT_FALSE(gm->allowDrawing);
  EXPECT_EQ(gm->currentLine.get(), nullptr);
  for (int i = 1; i <= 6; ++i)
    Move({-4.4f + 0.7f * static_cast<float>(i), -8.6f + 1.4f * static_cast<float>(i)});
  EXPECT_TRUE(gm->points.empty());
  Up();
  EXPECT_TRUE(gm->finishedLines.empty());
  EXPECT_EQ(Ink(), 1.0f);
  EXPECT_EQ(engine.Find("Line"), nullptr);

  // A press elsewhere clears the selection and draws again.
  Drag({-2, 0}, {0.3f, 0}, 3);
  EXPECT_TRUE(gm->allowDrawing);
  EXPECT_GE(Segments(), 40u);
}

TEST_F(DrawingTest, FortyUnitsOfTravelOverDrawZonesEmptyAFullGauge) {
  // Over the block and over empty space the ink stays.
  Drag({-1, -6}, {0.5f, 0}, 4);
  Move({-1, -8});
  Move({1, -9});
  Up();
  EXPECT_EQ(Ink(), 1.0f);
  EXPECT_EQ(gm->inkLabel->text, "100 %");

  // Back and forth over the zone, half a unit per frame: 79 moves are 39.5 units.
  int inkOuts = 0;
  gm->onInkOut = [&](GameManager&) { ++inkOuts; };
  Down({-2.5f, 0});
  glm::vec2 at{-2.5f, 0};
  float dir = 1;
  auto step = [&] {
    if ((dir > 0 && at.x >= 2.5f) || (dir < 0 && at.x <= -2.5f)) dir = -dir;
    at.x += 0.5f * dir;
    Move(at);
  };
  for (int i = 0; i < 79; ++i) step();
  EXPECT_NEAR(Ink(), 0.0125f, 1e-4f);
  EXPECT_EQ(gm->inkLabel->text, "1 %");
  EXPECT_EQ(inkOuts, 0);
  step();
  step();
  EXPECT_EQ(Ink(), 0.0f);  // held at the gauge's minimum
  EXPECT_EQ(gm->inkLabel->text, "0 %");
  EXPECT_GE(inkOuts, 1);

  // Empty: the hold branch no longer runs, the finger-up still makes the body.
  const size_t points = gm->points.size();
  const int outs = inkOuts;
  step();
  EXPECT_EQ(gm->points.size(), points);
  EXPECT_EQ(inkOuts, outs);
  GameObject* line = Line();
  Up();
  EXPECT_NE(line->GetComponent<Rigidbody2D>(), nullptr);
}

TEST_F(DrawingTest, LabelAndStarIndicatorsFollowTheInkLeft) {
  struct Case {
    float before;  // ten segments of 0.02 then drain 0.005
    const char* label;
    bool star1, star2, star3;
    bool inkOut;
  };
  const Case cases[] = {
      {0.7655f, "76 %", true, true, true, false},
      {0.7555f, "75 %", true, true, false, false},  // a win here gives 2 stars
      {0.5055f, "50 %", true, false, false, false},
      {0.2555f, "25 %", false, false, false, false},
      {0.0145f, "0 %", false, false, false, true},  // 0 %, yet still ink to draw with
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    engine.LoadSceneJson(Json::parse(kLevel), "Drawing", "drawing-fixture");
    gm = engine.FindObjectOfType<GameManager>();
    Frame();
    bool inkOut = false;
    gm->onInkOut = [&](GameManager&) { inkOut = true; };
    gm->inkGauge->SetValue(c.before);
    Down({0, 0});
    Move({0.21f, 0});
    EXPECT_EQ(gm->inkLabel->text, c.label);
    EXPECT_EQ(gm->star1->gameObject().activeSelf(), c.star1);
    EXPECT_EQ(gm->star2->gameObject().activeSelf(), c.star2);
    EXPECT_EQ(gm->star3->gameObject().activeSelf(), c.star3);
    EXPECT_EQ(inkOut, c.inkOut);
    EXPECT_GT(Ink(), 0.0f);
    Up();
  }
}

TEST_F(DrawingTest, PencilTrailsTheFingerByOneFrameOverDrawZones) {
  GameObject& pencil = *gm->pencil;
  auto* wobble = pencil.GetComponent<game::SineRotator>();
  EXPECT_FALSE(pencil.activeSelf());  // hidden at level start

  Down({-1, 0});
  Move({-0.5f, 0});
  EXPECT_TRUE(pencil.activeSelf());
  ExpectNear(glm::vec2(pencil.transform().position()), {-1, 0});
  EXPECT_EQ(pencil.transform().position().z, 0.0f);
  EXPECT_TRUE(wobble->enabled());
  Move({0, 0});
  ExpectNear(glm::vec2(pencil.transform().position()), {-0.5f, 0});

  Frame();  // held still: stays, visible, no wobble
  EXPECT_TRUE(pencil.activeSelf());
  EXPECT_FALSE(wobble->enabled());
  ExpectNear(glm::vec2(pencil.transform().position()), {-0.5f, 0});

  Move({0, -6.2f});  // over the block: nothing changes
  Move({0, -7.5f});  // over empty space: stays, stops wobbling
  ExpectNear(glm::vec2(pencil.transform().position()), {-0.5f, 0});
  EXPECT_TRUE(pencil.activeSelf());

  Up();
  EXPECT_FALSE(pencil.activeSelf());
}

TEST(PencilManagerScriptTest, ShowsTheStoredPencilOrTheFirstForAnUnknownOne) {
  const testsupport::QuietLog quiet;
  const struct {
    int stored;
    const char* shown;
  } cases[] = {{0, "pencil_0"}, {3, "pencil_3"}, {7, "pencil_0"}, {-1, "pencil_0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    testsupport::ContentEngine engine;
    engine.store().SetInt("Pencil", c.stored);
    GameObject& cursor = engine.CreateObject("Pencil");
    auto& renderer = cursor.AddComponent<SpriteRenderer>();
    auto& skins = cursor.AddComponent<game::PencilSkin>();
    for (int i = 0; i < 4; ++i)
      skins.Pencil.push_back(engine.resources().Get<Sprite>("pencil_" + std::to_string(i)));
    engine.Frame(1.0f / 60.0f);
    ASSERT_NE(renderer.sprite, nullptr);
    EXPECT_EQ(renderer.sprite->AssetName(), c.shown);
  }
}

}  // namespace

float LineLength(const std::vector<glm::vec2>& points) {
  float length = 0;
  for (size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
  return length;
}

// Ink pays for the line that is laid: a full gauge is 40 units of line, and a stroke that is
// cut, refused or aimed costs nothing for the path it did not draw.
TEST_F(DrawingTest, InkPaysOnlyForTheLineLaid) {
  const struct Case {
    const char* name;
    glm::vec2 stone, stoneSize;  // no stone when the size is 0
    glm::vec2 from, step;
    int steps;
    float line;  // expected length of the laid line
  } cases[] = {
      {"a plain stroke", {}, {}, {-2, 0}, {0.25f, 0}, 16, 4.0f},
      {"cut by a wall", {0, 0}, {0.3f, 3}, {-2, 0.5f}, {0.25f, 0}, 16, 1.84f},
      {"started on a stone", {-2, 0}, {1, 1}, {-2, 0}, {0.25f, 0}, 16, 3.5f},
      {"broken off at the zone's top edge", {}, {}, {-2, 3.97f}, {0.25f, 0}, 16, 0.02f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.LoadSceneJson(Json::parse(kLevel), "Drawing", "drawing-fixture");
    gm = engine.FindObjectOfType<GameManager>();
    if (c.stoneSize.x > 0) {
      GameObject& stone = engine.CreateObject("Stone");
      stone.transform().SetPosition(glm::vec3(c.stone, 0));
      stone.AddComponent<BoxCollider2D>().SetSize(c.stoneSize);
    }
    Frame();
    Drag(c.from, c.step, c.steps);
    Frame();  // the break-off's dropped tip goes at the end of its frame
    float laid = 0;
    for (size_t i = 1; i < Segments(); ++i)
      laid +=
          glm::distance(Segment(i).transform().position(), Segment(i - 1).transform().position());
    EXPECT_NEAR(LineLength(gm->points), c.line, 0.03f);
    EXPECT_NEAR(1.0f - Ink(), LineLength(gm->points) / 40, 1e-5f);
    EXPECT_NEAR(laid, LineLength(gm->points), 0.025f);
    Up();
  }
}

// Water is no obstacle to drawing, and a line may pass a stone's corner within its own radius.
TEST_F(DrawingTest, StrokesPassThroughWaterAndCloseByCorners) {
  for (const char* tag : {"DynamicParticle", "InGlassWater"}) {
    SCOPED_TRACE(tag);
    engine.LoadSceneJson(Json::parse(kLevel), "Drawing", "drawing-fixture");
    gm = engine.FindObjectOfType<GameManager>();
    for (int i = 0; i < 12; ++i) {  // a stream across the stroke's path
      GameObject& drop = engine.CreateObject("Drop");
      drop.SetTag(tag);
      drop.transform().SetPosition({0, 1.5f - 0.12f * static_cast<float>(i), 0});
      drop.AddComponent<CircleCollider2D>().SetRadius(0.06f);
    }
    Frame();
    Drag({-2, 0.8f}, {0.25f, 0}, 16);
    EXPECT_NEAR(gm->points.back().x, 2.0f, 1e-3f);
    EXPECT_EQ(Segments(), gm->points.size() - 1);
    Up();
  }

  // A stone's top-left corner at (0, 0.5); strokes pass it on the diagonal, `depth` inside its
  // square corner: within the rounding the line is whole, deeper it is cut at the stone.
  for (const float depth : {-0.08f, -0.03f, 0.02f, 0.035f, 0.06f}) {
    SCOPED_TRACE(depth);
    engine.LoadSceneJson(Json::parse(kLevel), "Drawing", "drawing-fixture");
    gm = engine.FindObjectOfType<GameManager>();
    GameObject& stone = engine.CreateObject("Stone");
    stone.transform().SetPosition({0.5f, 0, 0});
    stone.AddComponent<BoxCollider2D>().SetSize({1, 1});
    Frame();
    const glm::vec2 along = glm::normalize(glm::vec2(1, 1));
    const glm::vec2 out = glm::normalize(glm::vec2(-1, 1));
    const glm::vec2 start = glm::vec2(0, 0.5f) - out * depth - along * 2.0f;
    Drag(start, along * 0.25f, 16);
    const bool whole = depth < 0.04f;
    EXPECT_EQ(glm::distance(gm->points.back(), start + along * 4.0f) < 0.03f, whole);
    EXPECT_EQ(Segments(), gm->points.size() - 1);
    ExpectNoPile(*Line());
    Up();
  }
}

// However far the finger jumps in one frame, the frame walks a bounded part of the path.
TEST_F(DrawingTest, AFarJumpOfTheFingerIsWalkedOnlyInPart) {
  Down({-2, 0});
  Move({-1, 0});
  const size_t before = gm->points.size();
  Move({0, 1e6f});
  Move({0, -1e6f});
  Move({1, 0});
  EXPECT_LE(gm->points.size(), before + 3 * 4096u);
  EXPECT_EQ(Segments(), gm->points.size() - 1);
  Up();
}
