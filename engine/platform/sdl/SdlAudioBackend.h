#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Mixes sound files with SDL_mixer. Without an audio device (CI, a muted machine) it logs one
// warning and plays nothing, like the null backend.
class SdlAudioBackend : public AudioBackend {
 public:
  SdlAudioBackend();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  bool available() const;
  int Play(const std::string& path, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  void SetSuspended(bool suspended) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
