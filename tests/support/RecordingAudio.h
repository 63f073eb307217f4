#pragma once
// A sound backend for tests that keeps every clip it was asked to play, in order. Voices play
// until stopped, so a source's IsPlaying() means something without a sound device.
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace testsupport {

class RecordingAudio : public engine::AudioBackend {
 public:
  int Play(const std::string& path, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int, float) override {}
  bool IsPlaying(int voice) const override;

  // Every clip path played so far, stopped or not.
  std::vector<std::string> played;

 private:
  std::set<int> playing_;
};

}  // namespace testsupport
