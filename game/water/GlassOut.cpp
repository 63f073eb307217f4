/*
 * Halves the gravity scale of caught water from the 0.8 set by GlassFill to 0.4. Drops without the
 * caught tag pass through unchanged.
 */
#include "game/water/GlassOut.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/Vocabulary.h"

namespace game {

void GlassOut::Reflect(engine::TypeBuilder<GlassOut>&) {}

void GlassOut::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& drop = other.gameObject();
  if (!drop.CompareTag(Tags::InGlassWater)) return;
  if (auto* body = drop.GetComponent<engine::Rigidbody2D>()) body->SetGravityScale(0.4f);
}

}  // namespace game
