#pragma once
#include <cstdint>

namespace engine {

// The game clock. Inside fixed steps `time` is the fixed-step time.
struct Time {
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 0.3333f;

  float time = 0;               // game seconds since the start of the run
  float deltaTime = 0;          // length of the last frame (fixed step inside FixedUpdate)
  float unscaledDeltaTime = 0;  // frame length as measured
  float fixedTime = 0;          // time of the latest fixed step
  float timeSinceLevelLoad = 0;
  float levelLoadTime = 0;
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
