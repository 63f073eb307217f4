#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// Plays a clip through the engine's audio backend. Sounds stop when the source is disabled or
// destroyed, one-shots included.
class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool playOnAwake = true;
  bool music = false;  // heard with the music, not with the sound effects

  static void Reflect(TypeBuilder<AudioSource>& t);

  float volume() const { return volume_; }
  void SetVolume(float volume);

  void Play();
  void Stop();
  // Plays a clip over whatever this source is playing, at volume * volumeScale.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
  bool IsPlaying() const;
  // The engine's mix changed: the playing voice takes its new volume.
  void ApplyMix();
  // The engine took another backend: the old voices are gone, and a loop asked for plays on.
  void BackendChanged();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void StopAll();
  bool Heard() const;
  float volume_ = 1.0f;
  int voice_ = -1;
  bool looping_ = false;  // Play() was asked for a loop, and no Stop() since
  std::vector<int> oneShots_;
};

}  // namespace engine
