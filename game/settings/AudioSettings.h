#pragma once
#include "engine/audio/AudioMix.h"

namespace engine {
class Engine;
}

namespace game {

// The player's sound and music choices, kept in the store (both on until switched off).
engine::AudioMix StoredAudioMix(engine::Engine& engine);
// Stores the choices and makes the engine heard that way at once.
void StoreAudioMix(engine::Engine& engine, engine::AudioMix mix);
// Makes the engine heard as stored (start of a run).
void ApplyStoredAudioMix(engine::Engine& engine);

}  // namespace game
