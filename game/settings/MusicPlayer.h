#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class AudioSource;
}

namespace game {

// The run's one music voice, on an object that outlives scene loads, so a loop shared by two
// screens plays on across them without a seam. Made on first use by a scene's MusicTrack.
class MusicPlayer : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<MusicPlayer>& t);
  // The run's player, made (with the stored sound choices applied) when there is none yet.
  static MusicPlayer& For(engine::Engine& engine);

  // Loops `track`; a track already playing goes on where it is.
  void Play(const std::shared_ptr<engine::AudioClip>& track);
  const std::shared_ptr<engine::AudioClip>& track() const { return track_; }

 private:
  engine::AudioSource* source();
  std::shared_ptr<engine::AudioClip> track_;
};

}  // namespace game
