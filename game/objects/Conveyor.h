#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"

namespace game {

// A conveyor strip. Its arrows scroll; once a drawn line has touched it, the last line that
// entered is pushed for the rest of the scene, wherever it goes. The strip's tag picks the
// push: "UpMovingArrows" up with upSpeed, "DownMovingArrows" up too with slowUpSpeed,
// "RightMovingArrows" and "LeftMovingArrows" sideways. Each frame pushes in proportion to its
// length, so a second of play pushes the same at any frame rate.
class Conveyor : public engine::Component {
 public:
  engine::Handle<engine::LineRenderer> strip;  // the strip whose texture scrolls
  float scroll = 0.0f;                         // texture scroll, 0.1 per second
  bool pushing = false;
  engine::Handle<engine::Rigidbody2D> pushedLine;  // the last line that entered
  float upSpeed = 13000.0f;
  float slowUpSpeed = 10000.0f;
  float leftSpeed = 5000.0f;
  float rightSpeed = 5000.0f;

  static void Reflect(engine::TypeBuilder<Conveyor>& t);

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
