// Frame time of the demo scene, headless at 1080x1920: simulation, draw list and software
// drawing together, median and p99 over 600 frames.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/BenchResult.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "game/GameTypes.h"

namespace {

// Median and p99 frame time over 600 frames, with the software renderer or without a backend
// (simulation and draw list only).
void Measure(bool draw) {
  using namespace engine;
  Engine e;
  game::RegisterGameTypes(e.types());
  if (draw) e.SetRenderBackend(SdlPlatform::CreateHeadless(1080, 1920));
  e.LoadSceneNow("Demo");
  for (int i = 0; i < 30; ++i) e.Frame(1.0f / 60.0f);  // warm the texture cache
  std::vector<double> ms;
  for (int i = 0; i < 600; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    e.Frame(1.0f / 60.0f);
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf(
      "demo scene, 600 frames, %s: median %.3f ms, p99 %.3f ms\n",
      draw ? "drawn by the software renderer at 1080x1920" : "simulation and draw list, no backend",
      ms[ms.size() / 2], ms[ms.size() * 99 / 100]);
  BenchResult(draw ? "demo_frame_drawn" : "demo_frame_list")
      .Add("frame_median_ms", ms[ms.size() / 2])
      .Add("frame_p99_ms", ms[ms.size() * 99 / 100])
      .Add("frame_max_ms", ms.back())
      .Print();
}

}  // namespace

int main() {
  engine::Log::SetEcho(false);
  engine::SdlPlatform platform;
  Measure(true);
  Measure(false);
  return 0;
}
