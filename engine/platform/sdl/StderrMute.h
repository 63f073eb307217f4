#pragma once

namespace engine {

// Silences the process's stderr while it lives. The sound and display libraries below SDL print
// their own lines when a device is missing (no sound card, no display server); SDL reports the
// same failure to us, and we say it once in the game's log.
class StderrMute {
 public:
  StderrMute();
  ~StderrMute();
  StderrMute(const StderrMute&) = delete;
  StderrMute& operator=(const StderrMute&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace engine
