#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// The music loop a screen wants: handed to the run's MusicPlayer when the screen starts.
class MusicTrack : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> clip;

  static void Reflect(engine::TypeBuilder<MusicTrack>& t);
  void Start() override;
};

}  // namespace game
