#include "game/objects/FixingZone.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/Vocabulary.h"

namespace game {

FixingZone::FixingZone()
    : DrawZone(
          Kind{Names::FixedDragArea, {engine::Color{0, 0, 0, 1}, Tags::Untagged}, true, "black"}) {}

void FixingZone::Reflect(engine::TypeBuilder<FixingZone>& t) { t.Base<DrawZone>(); }

void FixingZone::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!freezing || !other.gameObject().CompareTag(Tags::Untagged)) return;
  // The body the entering shape moves with: on its object or the nearest ancestor.
  for (engine::GameObject* o = &other.gameObject(); o; o = o->parent())
    if (auto* body = o->GetComponent<engine::Rigidbody2D>()) {
      body->SetBodyType(engine::RigidbodyType2D::Static);
      return;
    }
}

}  // namespace game
