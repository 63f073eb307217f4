#include "game/objects/FreezingObstacle.h"

#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void FreezingObstacle::Reflect(engine::TypeBuilder<FreezingObstacle>&) {}

void FreezingObstacle::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // The other side's body (a drawn line freezes whole); a bodiless collider stays as it is.
  engine::Rigidbody2D* body = collision.rigidbody;
  if (!body) body = collision.gameObject().GetComponent<engine::Rigidbody2D>();
  if (body) body->SetBodyType(engine::RigidbodyType2D::Static);
}

}  // namespace game
