/*
 * Redraws a two-point line each frame from this object to its other end, so the line follows as
 * objects move. The object's name decides whether that end is the finger or the previous sibling.
 */
#include "game/drawing/LinePieceJoiner.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/core/Vocabulary.h"

namespace game {

void LinePieceJoiner::Reflect(engine::TypeBuilder<LinePieceJoiner>& t) {
  t.Field("lines", &LinePieceJoiner::lines);
}

void LinePieceJoiner::Start() { lines = GetComponent<engine::LineRenderer>(); }

void LinePieceJoiner::Update() {
  engine::LineRenderer* renderer = lines.get();
  if (!renderer) return;
  renderer->SetPositionCount(2);
  renderer->SetPosition(0, transform().position());
  if (gameObject().name() == Names::AimLine) {
    if (engine::Camera* camera = engine::Camera::main(engine())) {
      const glm::vec3 finger =
          camera->ScreenToWorldPoint(glm::vec3(engine().input().mousePosition(), 0.0f));
      // Only x and y come from the finger; z is fixed at 0.
      renderer->SetPosition(1, glm::vec3(finger.x, finger.y, 0.0f));
    }
    return;
  }
  // Segments draw above the aiming line once they are joined up.
  renderer->sortingOrder = 3;
  // Sibling order is the joining order: child 3 reaches back to child 2, and child 0 has nothing
  // before it.
  const int index = transform().GetSiblingIndex();
  engine::Transform* parent = transform().parent();
  if (!parent || index < 1) return;
  renderer->SetPosition(1, parent->GetChild(index - 1).position());
}

}  // namespace game
