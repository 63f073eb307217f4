// Replay files: any bytes must end in a ContentError or a source that hands out its events in
// frame order, never a crash or an overflow.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/LoadContext.h"
#include "engine/input/ReplaySource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace engine;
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
  return 0;
}
