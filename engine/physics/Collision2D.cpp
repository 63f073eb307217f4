/*
 * Both lookups dereference `collider`, which starts out null, so it must be set first.
 */
#include "engine/physics/Collision2D.h"

#include "engine/physics/Collider2D.h"

namespace engine {

GameObject& Collision2D::gameObject() const { return collider->gameObject(); }
Transform& Collision2D::transform() const { return collider->transform(); }

}  // namespace engine
