#include "game/dogs/StarCollectSound.h"

#include "engine/core/Engine.h"

namespace game {

void StarCollectSound::Reflect(engine::TypeBuilder<StarCollectSound>& t) {
  t.Field("audioSource", &StarCollectSound::audioSource)
      .Field("audioClip", &StarCollectSound::audioClip)
      .Method("StarSound", &StarCollectSound::StarSound);
}

// Kept with the run's objects rather than in a process-wide variable, so several engines (the
// tests) never see each other's player.
StarCollectSound* StarCollectSound::Instance(const engine::Engine& engine) {
  for (StarCollectSound* player : engine.FindObjectsOfType<StarCollectSound>())
    if (player->recorded_) return player;
  return nullptr;
}

void StarCollectSound::Start() {
  if (Instance(engine())) {
    engine().Destroy(gameObject());
    return;
  }
  engine().DontDestroyOnLoad(gameObject());
  recorded_ = true;
}

void StarCollectSound::StarSound() {
  if (audioSource && audioClip) audioSource->PlayOneShot(audioClip);
}

}  // namespace game
