#include "game/drawing/StrokeBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Vocabulary.h"
#include "game/drawing/FingerAim.h"
#include "game/drawing/LinePieceJoiner.h"
#include "game/level/Stars.h"
#include "game/objects/SineRotator.h"

namespace game {
namespace {

using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::LineRenderer;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;

constexpr float kNoLimit = std::numeric_limits<float>::infinity();
constexpr float kSegmentRadius = 0.1f;
constexpr float kPointSpacing = 0.02f;  // finger travel between two stored points
constexpr float kLeastGauge = 1.0f;     // a gauge shorter than one unit would empty on a tap
constexpr float kMoveEpsilonSq = 9.99999944e-11f;
// A full gauge is 2,000 points of line; a frame's path of more than twice that is no stroke.
constexpr int kMaxPointStepsPerFrame = 4096;

// Each line piece is drawn on its own, so its ends are round to hide the joins.
constexpr int kCapVertices = 90;

}  // namespace

StrokeBuilder::StrokeBuilder(const engine::Component& controller, StrokeState& state,
                             std::function<void()> onInkOut)
    : controller_(controller), s_(state), onInkOut_(std::move(onInkOut)) {}

engine::Engine& StrokeBuilder::engine() const { return controller_.engine(); }

glm::vec3 StrokeBuilder::FingerWorldPoint() const {
  const engine::Camera* camera = engine::Camera::main(engine());
  return camera->ScreenToWorldPoint(glm::vec3(engine().input().mousePosition(), 0.0f));
}

bool StrokeBuilder::Update() {
  // Without a camera there is no finger in the world to draw with.
  if (!engine::Camera::main(engine())) return false;
  const engine::Input& input = engine().input();
  const float ink = s_.inkGauge ? s_.inkGauge->value() : 0.0f;

  if ((ink <= 0.01f || !input.GetMouseButton()) && s_.pencil) s_.pencil->SetActive(false);

  bool ended = false;
  if (input.GetMouseButtonDown())
    Press();
  else if (input.GetMouseButton() && !s_.stopHolding && s_.allowDrawing && ink > 0.0f)
    Hold();
  else if (input.GetMouseButtonUp() && !s_.stopHolding && s_.allowDrawing)
    ended = Release();

  s_.lastFinger = FingerWorldPoint();
  return ended;
}

void StrokeBuilder::Press() {
  // A press that selects a button or the like is not a stroke, nor is anything it drags.
  if (engine().ui().IsAnySelected()) {
    s_.allowDrawing = false;
    return;
  }
  s_.stopHolding = false;
  s_.allowDrawing = true;
  s_.points.clear();
  // A stroke that ended while broken off would leave the level unable to store points again.
  EndBreakOff();
  s_.currentLine = engine().CreateObject(Names::Line);
}

void StrokeBuilder::Hold() {
  const glm::vec3 finger = FingerWorldPoint();
  const glm::vec2 w(finger);

  // A zero-length ray finds the collider under the finger.
  Collider2D* hit = ColliderAt(w);
  if (hit) engine::Log::debug(hit->gameObject().name());

  PencilCursor(hit, finger);

  // The finger's path since the last frame is walked at the point spacing, so a swipe stores
  // as many points as a slow stroke of the same length: no holes, and the line starts at the
  // press point and ends under the finger. Each due point goes through the point step with the
  // collider under it.
  glm::vec2 from(s_.lastFinger);
  // The first point of a stroke is due at once: where the finger went down.
  if (s_.points.empty() && s_.travel < kPointSpacing) s_.travel = kPointSpacing;
  for (int steps = 0;; ++steps) {
    const float left = glm::distance(from, w);
    const float due = kPointSpacing - s_.travel;  // travel still missing before the next point
    if (!(left > due)) {
      s_.travel += left;
      return;
    }
    if (steps == kMaxPointStepsPerFrame) {
      // More path in one frame than any swipe across the view: the rest is skipped as if the
      // finger had been lifted over it, so no input can stall the frame.
      s_.travel = 0.0f;
      return;
    }
    const glm::vec2 point = from + (w - from) * (due / left);
    s_.travel = 0.0f;
    from = point;
    PointStep(point, ColliderAt(point));
    if (!(s_.inkGauge ? s_.inkGauge->value() > 0.0f : true)) return;  // the gauge ran dry
  }
}

Collider2D* StrokeBuilder::ColliderAt(glm::vec2 point) {
  return engine().physics().Raycast(point, glm::vec2(0.0f), kNoLimit, StrokeQuery()).collider;
}

engine::QueryFilter StrokeBuilder::StrokeQuery(bool hitTriggers) {
  engine::QueryFilter filter;
  filter.hitTriggers = hitTriggers;
  // Water is no obstacle to drawing: a line laid across a stream is whole, and the physics
  // pushes the drops out of it at the finger-up.
  filter.lookThrough = [](const Collider2D& c) {
    const GameObject& o = c.gameObject();
    return o.CompareTag(Tags::WaterDrop) || o.CompareTag(Tags::InGlassWater) ||
           o.CompareTag(Tags::Vapor);
  };
  // A line may pass a corner within its own thickness.
  filter.cornerRadius = kSegmentRadius;
  return filter;
}

void StrokeBuilder::PointStep(glm::vec2 w, Collider2D* hit) {
  auto& points = s_.points;
  if (std::find(points.begin(), points.end(), w) != points.end()) return;

  bool stored = false;
  if (!s_.brokenOff && hit) {
    if (points.empty()) {
      // A stroke starts where it first reaches a draw zone: a press on a stone or an earlier
      // line draws from the zone's edge, as one in empty space does.
      if (Names::IsDrawZone(hit->gameObject().name())) {
        s_.lastCollider = hit;
        points.push_back(w);
        stored = true;
      }
    } else if (!s_.lastCollider ||
               hit->gameObject().name() != s_.lastCollider->gameObject().name()) {
      // A stroke keeps to the zone it started on (compared by name, as zones come in kinds).
      engine::Log::debug("colliders are not same so ,up");
    } else if (!PathIsClear(points.back(), w)) {
      // Back on the zone past a wall: a piece joined across it would lie inside the wall.
    } else {
      s_.lastCollider = hit;
      points.push_back(w);
      stored = true;
    }
  }

  // A refused step adds nothing: no segment piles on the last one.
  if (points.size() < 2 || !hit || !stored) {
    if (points.size() >= 2 && hit && s_.brokenOff) RayStage(w);
    return;
  }
  CreateSegment();
  RayStage(w);
}

bool StrokeBuilder::PathIsClear(glm::vec2 a, glm::vec2 b) {
  const glm::vec2 d = b - a;
  const float length = glm::length(d);
  // Neighbouring points are one spacing apart: nothing solid fits between them.
  if (!(length > kPointSpacing * 1.5f)) return true;
  // An end may lie in a solid's rounded-off corner, and a ray misses what it starts in: cast
  // from both ends, and look at the middle for a chord that runs from corner to corner.
  engine::QueryFilter solid = StrokeQuery(false);
  solid.startInColliders = false;
  engine::PhysicsWorld& physics = engine().physics();
  if (physics.Raycast(a, d, length, solid) || physics.Raycast(b, -d, length, solid)) return false;
  return !physics.OverlapPoint((a + b) * 0.5f, solid);
}

void StrokeBuilder::PencilCursor(Collider2D* hit, glm::vec3 finger) {
  const glm::vec3 step = s_.lastFinger - finger;
  const bool moved = glm::dot(step, step) >= kMoveEpsilonSq;
  if (!moved || !hit) {
    SetPencilWobble(false);
    return;
  }
  if (!Names::IsDrawZone(hit->gameObject().name())) return;
  if (s_.pencil) {
    s_.pencil->SetActive(true);
    s_.pencil->transform().SetPosition(glm::vec3(s_.lastFinger.x, s_.lastFinger.y, 0.0f));
  }
  if (!s_.brokenOff) SetPencilWobble(true);
}

void StrokeBuilder::SpendInk(float length) {
  engine::Slider* gauge = s_.inkGauge.get();
  if (!gauge || length == 0.0f) return;
  gauge->SetValue(gauge->value() - length / std::max(s_.gaugeUnits, kLeastGauge));
  const int p = InkPercent(gauge->value());
  if (s_.inkLabel) s_.inkLabel->text = std::to_string(p) + " %";
  // The preview drops the stars from the top and never shows them again.
  if (!StarPreviewShown(3, p) && s_.star3) s_.star3->gameObject().SetActive(false);
  if (!StarPreviewShown(2, p) && s_.star2) s_.star2->gameObject().SetActive(false);
  if (!StarPreviewShown(1, p) && s_.star1) s_.star1->gameObject().SetActive(false);
  if (p == 0 && length > 0.0f && onInkOut_) onInkOut_();
}

void StrokeBuilder::SetPencilWobble(bool on) {
  if (!s_.pencil) return;
  if (auto* wobble = s_.pencil->GetComponent<SineRotator>()) wobble->SetEnabled(on);
}

void StrokeBuilder::CreateSegment() {
  GameObject* line = s_.currentLine.get();
  if (!line) return;
  engine::Log::debug("hit0");
  const glm::vec2 a = s_.points[s_.points.size() - 2];
  const glm::vec2 b = s_.points.back();
  // Ink pays for the line that is laid, nothing else.
  SpendInk(glm::distance(a, b));

  GameObject& segment = engine().CreateObject(Names::Collider);
  s_.currentSegment = segment;
  segment.SetTag(s_.style.tag);
  segment.transform().SetPosition(glm::vec3((a + b) * 0.5f, 0.0f));
  const glm::vec2 d = b - a;
  const float length = glm::length(d);
  // Points this close give no direction: the segment stays unrotated.
  segment.transform().SetRight(length > 1e-5f ? glm::vec3(d / length, 0.0f) : glm::vec3(0.0f));
  segment.transform().SetParent(&line->transform(), true);

  // The stroke's own circles stay off while it is drawn, so it neither collides nor is found
  // under the finger; the finger-up switches them on.
  auto& circle = segment.AddComponent<CircleCollider2D>();
  circle.SetSharedMaterial(s_.segmentMaterial);
  circle.SetRadius(kSegmentRadius);
  circle.SetEnabled(false);
  s_.currentSegmentCollider = circle;

  if (line->transform().childCount() >= 2) {
    auto& piece = segment.AddComponent<LineRenderer>();
    piece.sharedMaterial = s_.lineMaterial;
    // Joined up from the start, so the piece never shows at the origin before its first frame.
    piece.SetPositionCount(2);
    piece.SetPosition(0, segment.transform().position());
    piece.SetPosition(1, line->children()[line->children().size() - 2]->transform().position());
    piece.SetWidth(0.2f, 0.2f);
    piece.SetColors(s_.style.color, s_.style.color);
    piece.useWorldSpace = true;
    piece.numCapVertices = kCapVertices;
    piece.sortingOrder = -51;
    s_.lastPiece = piece;
    segment.AddComponent<LinePieceJoiner>();
  }
}

void StrokeBuilder::RayStage(glm::vec2 w) {
  GameObject* segment = s_.currentSegment.get();
  CircleCollider2D* circle = s_.currentSegmentCollider.get();
  // Before the level's first segment there is nothing to look ahead from.
  if (!segment || !circle) return;
  const engine::Transform& t = segment->transform();
  const glm::vec2 p(t.position());
  const glm::vec2 d = s_.brokenOff ? w - p : glm::vec2(t.right());
  const glm::vec2 u(t.up());
  const float r = circle->radius();
  const float length = glm::distance(p, w);

  const engine::QueryFilter filter = StrokeQuery();
  s_.rayCentre = engine().physics().Raycast(p, d, length, filter);
  s_.rayAbove = engine().physics().Raycast(p + u * (r * 0.5f), d, length, filter);
  s_.rayBelow = engine().physics().Raycast(p - u * (r * 0.5f), d, length, filter);

  if (s_.rayCentre && s_.rayAbove && s_.rayBelow) {
    EndBreakOff();
    return;
  }
  Collider2D* first = s_.rayCentre  ? s_.rayCentre.collider
                      : s_.rayAbove ? s_.rayAbove.collider
                                    : s_.rayBelow.collider;
  // Nothing ahead at all: no object to compare, so nothing happens.
  if (!first) return;
  if (first->gameObject().parent() != segment->parent() && !s_.brokenOff) BreakOff();
}

void StrokeBuilder::BreakOff() {
  CircleCollider2D* circle = s_.currentSegmentCollider.get();
  if (!circle) return;
  GameObject& dropped = circle->gameObject();
  GameObject* parent = dropped.parent();
  const int index = dropped.transform().GetSiblingIndex();
  // The first segment of a line has none before it to fall back to.
  if (!parent || index < 1) return;

  s_.brokenOff = true;
  GameObject& prev = *parent->children()[static_cast<size_t>(index - 1)];
  engine().Destroy(dropped);
  // The dropped tip is not part of the line: its ink comes back.
  if (s_.points.size() >= 2)
    SpendInk(-glm::distance(s_.points[s_.points.size() - 2], s_.points.back()));
  if (!s_.points.empty()) s_.points.pop_back();
  s_.currentSegment = prev;
  s_.currentSegmentCollider = prev.GetComponent<CircleCollider2D>();
  prev.AddComponent<FingerAim>();

  if (s_.aimLine) engine().Destroy(*s_.aimLine);
  GameObject& aim = engine().CreateObject(Names::AimLine);
  s_.aimLine = aim;
  aim.transform().SetPosition(prev.transform().position());
  aim.transform().SetRight(prev.transform().right());
  auto& guide = aim.AddComponent<LineRenderer>();
  guide.sharedMaterial = s_.lineMaterial;
  guide.SetWidth(0.05f, 0.05f);
  const engine::Color faint = s_.style.color.WithAlpha(0.5f);
  guide.SetColors(faint, faint);
  guide.useWorldSpace = true;
  guide.numCapVertices = kCapVertices;
  guide.sortingOrder = 2;
  s_.lastPiece = guide;
  aim.AddComponent<LinePieceJoiner>();
}

void StrokeBuilder::EndBreakOff() {
  if (GameObject* segment = s_.currentSegment.get())
    if (auto* look = segment->GetComponent<FingerAim>()) engine().Destroy(*look);
  if (s_.aimLine) engine().Destroy(*s_.aimLine);
  s_.brokenOff = false;
}

bool StrokeBuilder::Release() {
  GameObject* line = s_.currentLine.get();
  if (!line) return false;
  if (line->children().empty()) {
    engine().Destroy(*line);
    return true;
  }
  s_.finishedLines.emplace_back(line);
  // The body comes before its circles are switched on, so they join it as one merged chain
  // (a circle about every radius of the stroke) instead of landing on the world first.
  auto& body = line->AddComponent<Rigidbody2D>();
  body.SetBodyType(RigidbodyType2D::Dynamic);
  body.SetMergeChildCircles(true);
  // A line is thin and water is fast: drops meet it with continuous collision.
  body.SetIsBullet(true);
  for (const auto& segment : line->children())
    if (auto* circle = segment->GetComponent<CircleCollider2D>()) circle->SetEnabled(true);
  // Heavy enough to hold its own against the water and the glasses it props.
  body.SetUseAutoMass(true);
  const float mass = body.mass();
  body.SetUseAutoMass(false);
  body.SetMass(mass * 500.0f);
  return true;
}

}  // namespace game
