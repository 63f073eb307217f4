/*
 * Turns the size and offset into four mapped corners and hands them to the sink as one Box2D
 * polygon; a new size goes through ShapeChanged, so an attached collider is rebuilt.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include "engine/physics/PolygonGeometry.h"

namespace engine {

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) {
  t.Base<Collider2D>().Field("size", &BoxCollider2D::size_, kSize);
}

void BoxCollider2D::SetSize(glm::vec2 size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::BuildShapes(const ShapeFrame& frame, const ShapeSink& sink) const {
  // Written as a negated >= so that a NaN size is refused too.
  if (!(size_.x >= kMinPointSpacing && size_.y >= kMinPointSpacing)) {
    ReportShapeError("the size must be at least 0.005 each way");
    return;
  }
  const glm::vec2 h = size_ * 0.5f, c = offset();
  const std::vector<glm::vec2> corners{
      frame.Map(c + glm::vec2(-h.x, -h.y)), frame.Map(c + glm::vec2(h.x, -h.y)),
      frame.Map(c + glm::vec2(h.x, h.y)), frame.Map(c + glm::vec2(-h.x, h.y))};
  b2PolygonShape box;
  if (MakePolygonShape(corners, box)) sink(box);
}

}  // namespace engine
