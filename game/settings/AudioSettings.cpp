/*
 * Keeps the sound and music switches in the store and hands them to the engine as a mix. The store
 * holds them as "off" flags, so they are inverted on the way in and out: effects on is stored as
 * 0.
 */
#include "game/settings/AudioSettings.h"

#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "game/core/Vocabulary.h"

namespace game {

engine::AudioMix StoredAudioMix(engine::Engine& engine) {
  engine::Store& store = engine.store();
  return {.effects = store.GetInt(Keys::SoundOff) == 0, .music = store.GetInt(Keys::MusicOff) == 0};
}

void StoreAudioMix(engine::Engine& engine, engine::AudioMix mix) {
  engine::Store& store = engine.store();
  store.SetInt(Keys::SoundOff, mix.effects ? 0 : 1);
  store.SetInt(Keys::MusicOff, mix.music ? 0 : 1);
  engine.SetAudioMix(mix);
}

void ApplyStoredAudioMix(engine::Engine& engine) { engine.SetAudioMix(StoredAudioMix(engine)); }

}  // namespace game
