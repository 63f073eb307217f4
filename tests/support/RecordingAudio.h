#pragma once
// A sound backend for tests that keeps every clip it was asked to play, in order. Voices play
// until stopped, so a source's IsPlaying() means something without a sound device.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace testsupport {

class RecordingAudio : public engine::AudioBackend {
 public:
  int Play(const std::string& path, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override { volumes[voice] = volume; }
  bool IsPlaying(int voice) const override;
  void SetSuspended(bool on) override { suspended = on; }

  // Every clip path played so far, stopped or not.
  std::vector<std::string> played;
  // Each voice's latest volume, and whether the backend is suspended.
  std::map<int, float> volumes;
  bool suspended = false;

 private:
  std::set<int> playing_;
};

}  // namespace testsupport
