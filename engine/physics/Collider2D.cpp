/*
 * Holds a collider's settings and passes their effects on to the physics world. Enabling and
 * disabling add and remove the collider there; a change of geometry rebuilds it while it is
 * attached, and a change of material goes to UpdateMaterial instead. Bounds and point tests read
 * the current fixtures, so a collider without any contains no point.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider2D::Reflect(TypeBuilder<Collider2D>& t) {
  t.Field("isTrigger", &Collider2D::isTrigger_)
      .Field("offset", &Collider2D::offset_, kLength)
      .Field("sharedMaterial", &Collider2D::material_);
}

Collider2D::~Collider2D() {
  // The world may still refer to this collider, so it has to be told before the memory goes.
  if (attached_ || live_) engine().physics().ForgetCollider(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  // Contacts end now as what they were and begin again, next step, as what they are.
  if (!fixtures_.empty()) {
    engine().physics().RebuildCollider(*this);
    engine().physics().FlushContacts();
  }
}

void Collider2D::SetOffset(glm::vec2 offset) {
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
  material_ = std::move(material);
  engine().physics().UpdateMaterial(*this);
}

void Collider2D::ShapeChanged() {
  // Tests attached_ rather than fixtures_, so a collider left without shapes by a bad size gets
  // them once the size is valid.
  if (attached_) engine().physics().RebuildCollider(*this);
}

void Collider2D::ReportShapeError(const std::string& reason) const {
  Log::error(type().name + " on " + gameObject().Path() + ": " + reason + "; it has no shape");
}

Bounds2D Collider2D::bounds() const {
  if (fixtures_.empty()) {
    const glm::vec3 p = transform().position();
    return {{p.x, p.y}, {p.x, p.y}};
  }
  const PhysicsWorld& world = engine().physics();
  // Starts inverted, so the first box replaces both corners.
  Bounds2D b{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
  for (const b2Fixture* f : fixtures_) {
    const b2Shape* shape = f->GetShape();
    for (int32 child = 0; child < shape->GetChildCount(); ++child) {
      b2AABB box;
      shape->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
      b.min = glm::min(b.min, world.FromBox2D(box.lowerBound));
      b.max = glm::max(b.max, world.FromBox2D(box.upperBound));
    }
  }
  return b;
}

bool Collider2D::OverlapPoint(glm::vec2 point) const {
  const b2Vec2 p = engine().physics().ToBox2D(point);
  for (const b2Fixture* f : fixtures_)
    if (f->TestPoint(p)) return true;
  return false;
}

void Collider2D::Awake() {
  // Zero means not yet numbered; an index once given is kept.
  if (creationIndex_ == 0) creationIndex_ = engine().physics().NextColliderIndex();
}

void Collider2D::OnEnable() { engine().physics().AddCollider(*this); }
void Collider2D::OnDisable() { engine().physics().RemoveCollider(*this); }

}  // namespace engine
