#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// Logs what enters and leaves its trigger area: "trigger <area> entered by <object>".
class TriggerLog : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<TriggerLog>& t);
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace game
