#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Bounds2D.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Fixture;
class b2Shape;

namespace engine {

class Rigidbody2D;

// Base of the shapes physics sees. A collider belongs to the nearest Rigidbody2D on its object
// or above it (the static world when there is none). While it is switched on it has fixtures on
// that body; switched off it has none, so it is gone from contacts and from queries alike.
class Collider2D : public Component {
 public:
  static void Reflect(TypeBuilder<Collider2D>& t);
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  glm::vec2 offset() const { return offset_; }
  void SetOffset(glm::vec2 offset);
  const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);

  // The body this collider moves with; null for colliders of the static world.
  Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
  // World bounds of the fixtures as the physics world last placed them; empty (at the
  // object's position) while the collider has no fixture.
  Bounds2D bounds() const;
  bool OverlapPoint(glm::vec2 point) const;
  // 1 for the first collider the world met, counting up; queries prefer the highest.
  uint32_t creationIndex() const { return creationIndex_; }
  int shapeCount() const { return static_cast<int>(fixtures_.size()); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Collider space (before the offset) to the space of the body the shapes go on.
  struct ShapeFrame {
    glm::vec2 axisX{1, 0};
    glm::vec2 axisY{0, 1};
    glm::vec2 origin{0, 0};
    glm::vec2 Map(glm::vec2 p) const { return axisX * p.x + axisY * p.y + origin; }
    float RadiusScale() const { return glm::max(glm::length(axisX), glm::length(axisY)); }
  };
  using ShapeSink = std::function<void(const b2Shape&)>;
  // Emits this collider's shapes in body space. Shapes that scale makes degenerate are skipped
  // quietly; bad data is reported with ReportShapeError.
  virtual void BuildShapes(const ShapeFrame& frame, const ShapeSink& sink) const = 0;
  // The geometry changed: fixtures are rebuilt if the collider has any.
  void ShapeChanged();
  void ReportShapeError(const std::string& reason) const;

 private:
  friend class ColliderFixtures;
  friend class PhysicsWorld;
  friend class Rigidbody2D;

  bool isTrigger_ = false;
  glm::vec2 offset_{0.0f};
  std::shared_ptr<PhysicsMaterial2D> material_;

  // Kept by the physics world.
  uint32_t creationIndex_ = 0;
  bool live_ = false;         // between OnEnable and OnDisable
  bool attached_ = false;     // on a body (or the static world body), fixtures or not
  bool chainMember_ = false;  // one of a merged chain of circles (Rigidbody2D::mergeChildCircles)
  Rigidbody2D* rigidbody_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  uint64_t builtVersion_ = 0;  // transform version the fixtures were placed with
};

}  // namespace engine
