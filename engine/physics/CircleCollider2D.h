#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A circle around the offset; its radius grows with the larger of the object's x and y scale.
class CircleCollider2D : public Collider2D {
 public:
  static void Reflect(TypeBuilder<CircleCollider2D>& t);

  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void BuildShapes(const ShapeFrame& frame, const ShapeSink& sink) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
