/*
 * Switches the stroke's tag and colour on a press and freezes bodies that enter while armed. Start
 * saves the level's own values, Update swaps them with black and arms or disarms through drag, and
 * OnTriggerEnter2D reads drag. Without a GameManager presses do nothing.
 */
#include "game/objects/Fixed_DragArea.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/Vocabulary.h"
#include "game/objects/DragZonePress.h"

namespace game {

void Fixed_DragArea::Reflect(engine::TypeBuilder<Fixed_DragArea>& t) {
  t.Field("drag", &Fixed_DragArea::drag, engine::kDrag)
      .Field("DragAreaPencilColor", &Fixed_DragArea::DragAreaPencilColor)
      .Field("Gm", &Fixed_DragArea::Gm)
      .Field("LineTag", &Fixed_DragArea::LineTag);
}

void Fixed_DragArea::Start() {
  Gm = engine().FindObjectOfType<GameManager>();
  if (!Gm) return;
  // Saved before the first press overwrites them, since a plain press restores from here.
  DragAreaPencilColor = Gm->lineColor;
  LineTag = Gm->LineChildsTag;
}

void Fixed_DragArea::Update() {
  const std::string name = PressedObjectName(engine());
  if (!Gm || name.empty()) return;
  if (name == Names::DragArea) {
    drag = false;
    Gm->LineChildsTag = LineTag;
    Gm->lineColor = DragAreaPencilColor;
    engine::Log::info("default");
  }
  if (name == Names::FixedDragArea) {
    drag = true;
    Gm->LineChildsTag = Tags::Untagged;
    Gm->lineColor = engine::Color{0, 0, 0, 1};
    engine::Log::info("black");
  }
}

void Fixed_DragArea::OnTriggerEnter2D(engine::Collider2D& other) {
  // The tag is tested on the entering shape itself, not on the ancestor whose body freezes.
  if (!drag || !other.gameObject().CompareTag(Tags::Untagged)) return;
  // The body the entering shape moves with: on its object or the nearest ancestor.
  for (engine::GameObject* o = &other.gameObject(); o; o = o->parent())
    if (auto* body = o->GetComponent<engine::Rigidbody2D>()) {
      // Only the nearest body turns static; ancestors further up keep theirs.
      body->SetBodyType(engine::RigidbodyType2D::Static);
      return;
    }
}

}  // namespace game
