/*
 * Builds one Box2D circle from the radius and the mapped offset, checking both before anything
 * reaches the sink.
 */
#include "engine/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include "engine/physics/PhysicsLimits.h"

namespace engine {

void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& t) {
  t.Base<Collider2D>().Field("radius", &CircleCollider2D::radius_, kSize);
}

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::BuildShapes(const ShapeFrame& frame, const ShapeSink& sink) const {
  if (!(radius_ > 0)) {
    ReportShapeError("the radius must be above 0");
    return;
  }
  const float r = radius_ * frame.RadiusScale();
  // A scale of zero on both axes leaves no circle; that is no error in the data, so nothing is
  // reported.
  if (!(r > 0)) return;
  b2CircleShape circle;
  const glm::vec2 c = frame.Map(offset());
  if (!IsUsablePoint(c) || !IsUsableLength(r)) {
    ReportShapeError("it lies beyond the world physics can take");
    return;
  }
  circle.m_p.Set(c.x, c.y);
  circle.m_radius = r;
  sink(circle);
}

}  // namespace engine
