#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "game/drawing/StrokeStyle.h"
#include "game/level/GameManager.h"

namespace game {

// A coloured draw zone: where the finger goes down decides the stroke's tag and colour. Every
// zone watches every press in the scene: a press on a plain "DragArea" hands the stroke the
// level's own style, a press on an object of the zone's kind (its name) hands it the zone's.
// A press elsewhere hands nothing, so the next stroke keeps the last style.
class DrawZone : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<DrawZone>& t);

  void Start() override;
  void Update() override;

 protected:
  struct Kind {
    std::string name;   // of the zone objects of this kind
    StrokeStyle style;  // handed to strokes started on one
    bool arms = false;  // whether a press on one arms freezing
    std::string word;   // logged at such a press
  };
  explicit DrawZone(Kind kind) : kind_(std::move(kind)) {}

  bool freezing = false;  // armed by a press on this kind (if it arms), off by a plain press

 private:
  Kind kind_;
  StrokeStyle levelStyle_;  // the level's own, as the controller had it at the start
  engine::Handle<GameManager> level_;
};

}  // namespace game
