/*
 * Play hands out voice numbers that count as playing until Stop erases them.
 */
#include "tests/support/RecordingAudio.h"

namespace testsupport {

int RecordingAudio::Play(const std::string& path, float volume, bool) {
  played.push_back(path);
  // Counted after the push, so the first clip is voice 1.
  const int voice = static_cast<int>(played.size());
  volumes[voice] = volume;
  playing_.insert(voice);
  return voice;
}

void RecordingAudio::Stop(int voice) { playing_.erase(voice); }

bool RecordingAudio::IsPlaying(int voice) const { return playing_.count(voice) > 0; }

}  // namespace testsupport
