#pragma once
#include <string>

namespace engine {

// Plays sound files. The SDL backend mixes them; headless runs use the null backend.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Returns a voice id (>= 0) or -1 when nothing plays.
  virtual int Play(const std::string& path, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  // Suspended, nothing is heard and the voices keep their places until resumed.
  virtual void SetSuspended(bool /*suspended*/) {}
};

class NullAudioBackend : public AudioBackend {
 public:
  int Play(const std::string&, float, bool) override { return ++played_; }
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  bool IsPlaying(int) const override { return false; }
  int played() const { return played_; }

 private:
  int played_ = 0;
};

}  // namespace engine
