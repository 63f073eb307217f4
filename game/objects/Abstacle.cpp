#include "game/objects/Abstacle.h"

#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void Abstacle::Reflect(engine::TypeBuilder<Abstacle>&) {}

void Abstacle::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // The other side's body (a drawn line freezes whole); a bodiless collider stays as it is.
  engine::Rigidbody2D* body = collision.rigidbody;
  if (!body) body = collision.gameObject().GetComponent<engine::Rigidbody2D>();
  if (body) body->SetBodyType(engine::RigidbodyType2D::Static);
}

}  // namespace game
