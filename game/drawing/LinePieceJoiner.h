#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/LineRenderer.h"

namespace game {

// Keeps a line piece joined to what it belongs to, every frame: a segment's piece runs to the
// segment before it (so a released line stays continuous while it falls and turns), the aiming
// line runs from where the break-off left it to the finger.
class LinePieceJoiner : public engine::Component {
 public:
  engine::Handle<engine::LineRenderer> lines;  // the renderer on this object

  static void Reflect(engine::TypeBuilder<LinePieceJoiner>& t);

  void Start() override;
  void Update() override;
};

}  // namespace game
