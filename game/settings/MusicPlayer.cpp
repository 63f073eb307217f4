/*
 * Keeps one looping music voice for the run. For finds or builds the player, and Play changes the
 * clip when another track is asked for or the voice has stopped.
 */
#include "game/settings/MusicPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/core/Vocabulary.h"
#include "game/settings/AudioSettings.h"

namespace game {

void MusicPlayer::Reflect(engine::TypeBuilder<MusicPlayer>&) {}

MusicPlayer& MusicPlayer::For(engine::Engine& engine) {
  if (MusicPlayer* player = engine.Instance<MusicPlayer>()) return *player;
  engine::GameObject& object = engine.CreateObject(Names::Music);
  engine.DontDestroyOnLoad(object);
  auto& source = object.AddComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.loop = true;
  source.music = true;
  source.SetVolume(0.6f);
  auto& player = object.AddComponent<MusicPlayer>();
  // The next call to For finds this instance instead of building a second voice.
  engine.SetInstance(&player);
  ApplyStoredAudioMix(engine);
  return player;
}

engine::AudioSource* MusicPlayer::source() { return GetComponent<engine::AudioSource>(); }

void MusicPlayer::Play(const std::shared_ptr<engine::AudioClip>& track) {
  engine::AudioSource* voice = source();
  if (!voice || !track) return;
  // Tracks are compared by path, so the same file held by another clip object does not restart the
  // loop.
  if (track_ && track_->path() == track->path() && voice->IsPlaying()) return;
  track_ = track;
  voice->clip = track;
  voice->Play();
}

}  // namespace game
