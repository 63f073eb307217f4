#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// A target area (a bowl): a segment with the area's tag that enters it and is still inside
// one second later counts as a success for the scene's dog. The area hides its own tag
// ("Untagged") until its first success.
class TargetArea : public engine::Component {
 public:
  engine::Handle<engine::GameObject> areaObject;  // kept for the level data; nothing reads it
  std::string areaTag;                            // the tag the area had in the scene data
  int32_t counted = 0;                            // 1 once a success was counted; nothing reads it
  bool lineInside = false;                        // a body with the remembered tag is inside

  static void Reflect(engine::TypeBuilder<TargetArea>& t);

  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

  void CountSuccess();
};

}  // namespace game
