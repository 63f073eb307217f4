/*
 * Scrolls a strip's texture and pushes the body of the line that last entered its trigger.
 * OnTriggerEnter2D records that body, and Update turns the strip's tag into a scroll offset, a
 * direction and a speed, then applies the force. There is no exit handler, so the push goes on
 * until another line takes its place.
 */
#include "game/objects/Conveyor.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "game/core/Vocabulary.h"

namespace game {

namespace {
constexpr float kScrollPerSecond = 0.1f;
// The pushes are tuned per frame at this rate.
constexpr float kTunedFrameRate = 60.0f;
}  // namespace

void Conveyor::Reflect(engine::TypeBuilder<Conveyor>& t) {
  // The strings are the scene's names for the fields; "DownSpeed" feeds slowUpSpeed, which pushes
  // up.
  t.Field("ArrowsArrows", &Conveyor::strip)
      .Field("i", &Conveyor::scroll)
      .Field("StartMove", &Conveyor::pushing)
      .Field("LineRb", &Conveyor::pushedLine)
      .Field("UpSpeed", &Conveyor::upSpeed)
      .Field("DownSpeed", &Conveyor::slowUpSpeed)
      .Field("LeftSpeed", &Conveyor::leftSpeed)
      .Field("RightSpeed", &Conveyor::rightSpeed);
}

void Conveyor::Start() {
  // Replaces whatever strip was set before with the one on this object.
  strip = GetComponent<engine::LineRenderer>();
  // A copy of its own, so strips sharing a material scroll each at their own pace.
  if (strip && strip->sharedMaterial)
    strip->sharedMaterial = std::make_shared<engine::Material>(*strip->sharedMaterial);
}

void Conveyor::Update() {
  const float dt = engine().time().deltaTime;
  // Advances even without a strip or with an unknown tag.
  scroll += kScrollPerSecond * dt;
  if (!strip) return;
  const std::string& kind = strip->tag();
  glm::vec2 offset(0.0f), direction(0.0f);
  float speed = 0.0f;
  if (kind == Tags::ConveyorUp) {
    offset = {0.0f, -scroll};
    direction = {0.0f, 1.0f};
    speed = upSpeed;
  }
  if (kind == Tags::ConveyorSlowUp) {
    offset = {-scroll, 0.0f};
    direction = {0.0f, 1.0f};  // this kind pushes up as well, only less
    speed = slowUpSpeed;
  }
  if (kind == Tags::ConveyorRight) {
    offset = {-scroll, 0.0f};
    direction = {1.0f, 0.0f};
    speed = rightSpeed;
  }
  if (kind == Tags::ConveyorLeft) {
    offset = {scroll, 0.0f};
    direction = {-1.0f, 0.0f};
    speed = leftSpeed;
  }
  // No known tag matched, so the texture and the line are left alone.
  if (direction == glm::vec2(0.0f)) return;
  if (strip->sharedMaterial) strip->sharedMaterial->mainTextureOffset = offset;
  // At 60 frames a second the factor is 1; at 30 it is 2, on half as many frames.
  if (pushing && pushedLine) pushedLine->AddForce(direction * speed * (dt * kTunedFrameRate));
}

void Conveyor::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& segment = other.gameObject();
  // Other shapes neither start a push nor replace the pushed line.
  if (segment.name() != Names::Collider) return;
  pushing = true;
  engine::GameObject* line = segment.parent();
  // If the segment has no parent, or the parent no body, this clears the old line and Update
  // pushes nothing.
  pushedLine = line ? line->GetComponent<engine::Rigidbody2D>() : nullptr;
}

}  // namespace game
