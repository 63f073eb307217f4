/*
 * Scrolls the strip's texture and pushes the line that last entered its trigger. The trigger
 * callback stores the line's body, and each later update applies the force, so leaving the trigger
 * does not end the push. The strip's tag is read again every frame and picks scroll axis,
 * direction and speed together.
 */
#include "game/objects/MovingUpArrows.h"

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

void MovingUpArrows::Reflect(engine::TypeBuilder<MovingUpArrows>& t) {
  t.Field("ArrowsArrows", &MovingUpArrows::ArrowsArrows)
      .Field("i", &MovingUpArrows::i)
      .Field("StartMove", &MovingUpArrows::StartMove)
      .Field("LineRb", &MovingUpArrows::LineRb)
      .Field("UpSpeed", &MovingUpArrows::UpSpeed)
      .Field("DownSpeed", &MovingUpArrows::DownSpeed)
      .Field("LeftSpeed", &MovingUpArrows::LeftSpeed)
      .Field("RightSpeed", &MovingUpArrows::RightSpeed);
}

void MovingUpArrows::Start() {
  ArrowsArrows = GetComponent<engine::LineRenderer>();
  // A copy of its own, so strips sharing a material scroll each at their own pace.
  if (ArrowsArrows && ArrowsArrows->sharedMaterial)
    ArrowsArrows->sharedMaterial =
        std::make_shared<engine::Material>(*ArrowsArrows->sharedMaterial);
}

void MovingUpArrows::Update() {
  const float dt = engine().time().deltaTime;
  i += kScrollPerSecond * dt;
  if (!ArrowsArrows) return;
  const std::string& kind = ArrowsArrows->tag();
  // A direction left at zero marks a tag that matches no kind; such a strip neither scrolls nor
  // pushes.
  glm::vec2 offset(0.0f), direction(0.0f);
  float speed = 0.0f;
  if (kind == Tags::UpMovingArrows) {
    offset = {0.0f, -i};
    direction = {0.0f, 1.0f};
    speed = UpSpeed;
  }
  if (kind == Tags::DownMovingArrows) {
    offset = {-i, 0.0f};
    direction = {0.0f, 1.0f};  // this kind pushes up as well, only less
    speed = DownSpeed;
  }
  if (kind == Tags::RightMovingArrows) {
    offset = {-i, 0.0f};
    direction = {1.0f, 0.0f};
    speed = RightSpeed;
  }
  if (kind == Tags::LeftMovingArrows) {
    offset = {i, 0.0f};
    direction = {-1.0f, 0.0f};
    speed = LeftSpeed;
  }
  if (direction == glm::vec2(0.0f)) return;
  if (ArrowsArrows->sharedMaterial) ArrowsArrows->sharedMaterial->mainTextureOffset = offset;
  // At 60 frames a second the factor is 1, so UpSpeed 13000 is applied as it is; at 30 it is 2,
  // giving 26000 in half as many frames.
  if (StartMove && LineRb) LineRb->AddForce(direction * speed * (dt * kTunedFrameRate));
}

void MovingUpArrows::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& segment = other.gameObject();
  if (segment.name() != Names::Collider) return;
  StartMove = true;
  engine::GameObject* line = segment.parent();
  // The body is looked up on the segment's parent. A segment without a parent clears the handle,
  // which halts the push until another line enters, though StartMove stays true.
  LineRb = line ? line->GetComponent<engine::Rigidbody2D>() : nullptr;
}

}  // namespace game
