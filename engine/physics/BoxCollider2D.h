#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of `size` centred on the offset, turned and scaled with its object.
class BoxCollider2D : public Collider2D {
 public:
  static void Reflect(TypeBuilder<BoxCollider2D>& t);

  glm::vec2 size() const { return size_; }
  void SetSize(glm::vec2 size);

 protected:
  void BuildShapes(const ShapeFrame& frame, const ShapeSink& sink) const override;

 private:
  glm::vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
