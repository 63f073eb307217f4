// Replay files: any bytes must end in a ContentError or a source that hands out its events in
// frame order, never a crash or an overflow. Then the replay plays a level for its first frames,
// so far points (up to the +-1e6 a replay may hold) go through the stroke and the camera too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LoadContext.h"
#include "engine/input/ReplaySource.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"

namespace {

// A level played for this long at most: the stroke and the draw zone see every point of it.
constexpr int64_t kFramesPlayed = 90;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace engine;
  Log::SetEcho(false);
  Log::Clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<ReplaySource> source;
  try {
    source = ReplaySource::FromText(text, "fuzz.replay");
  } catch (const ContentError&) {
    return 0;
  }
  source->SetScreenSize({720, 1280});
  source->SetWorldToScreen([](glm::vec2 w) { return w * 100.0f; });
  // What the headless run does with the length: the last frame plus a second.
  const int64_t end = source->LastFrame() + 60;
  std::vector<InputEvent> events;
  for (int64_t frame : {int64_t{0}, end / 2, end}) source->Poll(frame, events);
  if (events.size() != source->entries().size() || !source->Finished()) __builtin_trap();

  // Played from the start into the first level, as the app plays a solution.
  auto replay = ReplaySource::FromText(text, "fuzz.replay");
  Engine engine;
  game::RegisterGameTypes(engine.types());
  replay->SetScreenSize({engine.screen().width, engine.screen().height});
  replay->SetWorldToScreen(Camera::MainWorldToScreen(engine));
  engine.SetInputSource(std::move(replay));
  try {
    engine.LoadSceneNow("1");
  } catch (const ContentError&) {
    __builtin_trap();  // the shipped level always loads
  }
  engine.RunFrames(static_cast<int>(std::min(end, kFramesPlayed)));
  return 0;
}
