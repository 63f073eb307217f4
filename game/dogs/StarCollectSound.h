#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Engine;
}

namespace game {

// The success sound of the dog levels. The first player of a run survives every scene load;
// a later one (each dog level holds one) removes its own object in its first frame.
class StarCollectSound : public engine::Component {
 public:
  engine::Handle<engine::AudioSource> audioSource;
  std::shared_ptr<engine::AudioClip> audioClip;

  static void Reflect(engine::TypeBuilder<StarCollectSound>& t);

  // The one live player of this engine's run, or null before the first one started.
  static StarCollectSound* Instance(const engine::Engine& engine);

  void Start() override;
  void StarSound();

 private:
  bool recorded_ = false;  // this player is the one that serves the run
};

}  // namespace game
