/*
 * Writes one log line per enter or exit, its own object's name first; it keeps no state, so
 * overlapping visitors are logged independently.
 */
#include "game/devtools/TriggerLog.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"

namespace game {

void TriggerLog::Reflect(engine::TypeBuilder<TriggerLog>&) {}

void TriggerLog::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::Log::info("trigger " + name() + " entered by " + other.gameObject().name());
}

void TriggerLog::OnTriggerExit2D(engine::Collider2D& other) {
  engine::Log::info("trigger " + name() + " left by " + other.gameObject().name());
}

}  // namespace game
