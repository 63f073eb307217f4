#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/drawing/StrokeStyle.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

// What strokes are drawn with and what a stroke keeps from frame to frame. The level controller
// carries it, so scene data can set it and state dumps show it; the StrokeBuilder works on it.
struct StrokeState {
  StrokeStyle style;  // of the segments made from now on
  std::shared_ptr<engine::PhysicsMaterial2D> segmentMaterial;
  std::shared_ptr<engine::Material> lineMaterial;
  engine::Handle<engine::GameObject> pencil;  // the pencil cursor
  engine::Handle<engine::Slider> inkGauge;    // 1 full
  float gaugeUnits = 40.0f;  // finger travel a full gauge holds: each level sets how far it goes
  engine::Handle<engine::Text> inkLabel;
  engine::Handle<engine::Image> star1;  // the HUD's preview of the stars a win would give
  engine::Handle<engine::Image> star2;
  engine::Handle<engine::Image> star3;
  std::vector<engine::Handle<engine::GameObject>> finishedLines;
  std::vector<glm::vec2> points;  // of the stroke being drawn
  engine::Handle<engine::GameObject> currentLine;
  engine::Handle<engine::GameObject> currentSegment;
  glm::vec3 lastFinger{0.0f};  // the finger in the world at the end of the last frame
  engine::Handle<engine::CircleCollider2D> currentSegmentCollider;
  engine::Handle<engine::LineRenderer> lastPiece;  // the newest line piece or aiming line
  bool stopHolding = false;
  bool allowDrawing = true;        // false for a press that went to a button
  float travel = 0.0f;             // finger travel since the last stored point
  bool brokenOff = false;          // the aiming line follows the finger; no segments, no ink
  engine::RaycastHit2D rayCentre;  // the three rays ahead of the current segment
  engine::RaycastHit2D rayAbove;
  engine::RaycastHit2D rayBelow;
  engine::Handle<engine::GameObject> aimLine;
  engine::Handle<engine::Collider2D> lastCollider;  // the collider the stroke keeps to
};

// Turns the finger into a drawn line: walks the finger's path into points, drains the ink,
// adds a segment per point over a draw zone, breaks off where the stroke leaves every collider,
// and at the finger-up gives the line its body. Owned by the level controller; borrows it (for
// the engine) and its stroke state.
class StrokeBuilder {
 public:
  StrokeBuilder(const engine::Component& controller, StrokeState& state,
                std::function<void()> onInkOut);

  // One frame of the primary pointer. True at a finger-up that ended a stroke (drawn or empty).
  bool Update();

 private:
  engine::Engine& engine() const;
  glm::vec3 FingerWorldPoint() const;
  void Press();
  void Hold();
  bool Release();
  engine::Collider2D* ColliderAt(glm::vec2 point);
  void PointStep(glm::vec2 w, engine::Collider2D* hit);
  bool PathIsClear(glm::vec2 a, glm::vec2 b);
  void PencilCursor(engine::Collider2D* hit, glm::vec3 finger);
  // Drains the gauge for a length of laid line (gives back for a negative one) and updates the
  // label and the star preview.
  void SpendInk(float length);
  // The rules of the stroke's queries: water looked through, corners rounded by a line's radius.
  static engine::QueryFilter StrokeQuery(bool hitTriggers = true);
  void CreateSegment();
  void RayStage(glm::vec2 w);
  void BreakOff();
  void EndBreakOff();
  void SetPencilWobble(bool on);

  const engine::Component& controller_;
  StrokeState& s_;
  std::function<void()> onInkOut_;
};

}  // namespace game
