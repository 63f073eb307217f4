/*
 * Drives one main voice and a list of one-shot voices on the engine's audio backend. Play and Stop
 * handle the main voice, PlayOneShot adds to the list, and disabling the source ends both. The
 * engine's mix decides whether a sound is heard.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Property<float>(
          "volume", [](const AudioSource& a) { return a.volume(); },
          [](AudioSource& a, float v) { a.SetVolume(v); })
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("music", &AudioSource::music)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyMix();
}

bool AudioSource::Heard() const {
  const AudioMix& mix = engine().audioMix();
  return music ? mix.music : mix.effects;
}

void AudioSource::ApplyMix() {
  if (voice_ >= 0) engine().audio().SetVolume(voice_, Heard() ? volume_ : 0.0f);
}

void AudioSource::Play() {
  AudioBackend& audio = engine().audio();
  if (voice_ >= 0) audio.Stop(voice_);
  voice_ = -1;
  // Set before the early return, so a loop that gets no voice now is tried again by
  // BackendChanged.
  looping_ = loop;
  // A muted loop still starts, at volume 0, so ApplyMix can raise it later.
  if (!clip || !clip->playable() || (!loop && !Heard())) return;
  voice_ = audio.Play(clip->path(), Heard() ? volume_ : 0.0f, loop);
}

void AudioSource::Stop() {
  if (voice_ >= 0) engine().audio().Stop(voice_);
  voice_ = -1;
  looping_ = false;
}

void AudioSource::BackendChanged() {
  // These ids belong to the old backend; stopping them on the new one could hit unrelated voices.
  voice_ = -1;
  oneShots_.clear();
  if (looping_) Play();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot || !oneShot->playable() || !Heard()) return;
  AudioBackend& audio = engine().audio();
  // Drops finished voices here, so the list doesn't grow with each shot.
  std::erase_if(oneShots_, [&](int v) { return !audio.IsPlaying(v); });
  const int v = audio.Play(oneShot->path(), std::clamp(volume_ * volumeScale, 0.0f, 1.0f), false);
  if (v >= 0) oneShots_.push_back(v);
}

bool AudioSource::IsPlaying() const { return voice_ >= 0 && engine().audio().IsPlaying(voice_); }

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { StopAll(); }

void AudioSource::StopAll() {
  AudioBackend& audio = engine().audio();
  Stop();
  for (int v : oneShots_) audio.Stop(v);
  oneShots_.clear();
}

}  // namespace engine
