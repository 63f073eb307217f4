#pragma once
#include "engine/core/TypeRegistry.h"
#include "game/objects/DrawZone.h"

namespace game {

// The black draw zone: strokes started on one are black and untagged, and the press arms
// freezing (a plain "DragArea" press disarms it). While armed, any untagged body that enters
// this zone's trigger turns static where it is.
class FixingZone : public DrawZone {
 public:
  FixingZone();

  static void Reflect(engine::TypeBuilder<FixingZone>& t);

  void OnTriggerEnter2D(engine::Collider2D& other) override;

  bool armed() const { return freezing; }
};

}  // namespace game
