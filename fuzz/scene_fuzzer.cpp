// Scene and template files as the loader sees them: any bytes must end in a ContentError or a
// scene that plays a few frames, never a crash, an abort inside Box2D, a hang or a huge
// allocation. Includes resolve against the game's real templates.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/scenefile/LoadContext.h"
#include "game/GameTypes.h"

namespace {
constexpr int kFramesPlayed = 10;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace engine;
  Log::SetEcho(false);
  Log::Clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The same parse the loader does; numbers too big for a double are refused like bad syntax.
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) return 0;
  Engine engine;
  game::RegisterGameTypes(engine.types());
  try {
    if (j.is_object() && j.contains("objects"))
      engine.LoadSceneJson(j, "Fuzz", "fuzz.json");
    else
      engine.InstantiateJson(j, "fuzz.json", nullptr);
  } catch (const ContentError&) {
    return 0;
  }
  engine.RunFrames(kFramesPlayed);
  return 0;
}
