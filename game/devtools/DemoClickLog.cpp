/*
 * Writes its message field to the log on each Clicked call; scene data can set both.
 */
#include "game/devtools/DemoClickLog.h"

#include "engine/log/Log.h"

namespace game {

void DemoClickLog::Reflect(engine::TypeBuilder<DemoClickLog>& t) {
  t.Field("message", &DemoClickLog::message).Method("Clicked", &DemoClickLog::Clicked);
}

void DemoClickLog::Clicked() { engine::Log::info(message); }

}  // namespace game
