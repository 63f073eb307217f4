#include "engine/platform/sdl/SdlAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/sdl/SdlHandles.h"
#include "engine/platform/sdl/StderrMute.h"

namespace engine {
namespace {
constexpr int kChannels = 32;

int MixVolume(float volume) {
  if (!(volume > 0.0f)) return 0;
  return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

struct SdlAudioBackend::Impl {
  bool open = false;
  std::map<std::string, ChunkPtr> chunks;  // null: the file could not be loaded
  // Mixer channels are reused, so a voice is a number that is never handed out twice; each
  // channel remembers the voice it plays, and an old voice id can't stop a newer sound.
  std::vector<int> channelVoice = std::vector<int>(kChannels, -1);
  int nextVoice = 0;

  int Channel(int voice) const {
    if (voice < 0) return -1;
    const auto it = std::find(channelVoice.begin(), channelVoice.end(), voice);
    if (it == channelVoice.end()) return -1;
    const int channel = static_cast<int>(it - channelVoice.begin());
    return Mix_Playing(channel) ? channel : -1;
  }

  Mix_Chunk* Chunk(const std::string& path) {
    auto it = chunks.find(path);
    if (it == chunks.end()) {
      ChunkPtr chunk(Mix_LoadWAV(path.c_str()));
      if (!chunk) Log::error("cannot load sound " + path + ": " + Mix_GetError());
      it = chunks.emplace(path, std::move(chunk)).first;
    }
    return it->second.get();
  }
};

SdlAudioBackend::SdlAudioBackend() : impl_(std::make_unique<Impl>()) {
  // No sound device is an ordinary machine: one line of ours instead of the sound library's.
  StderrMute mute;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::info(std::string("no audio, playing silently: ") + SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::info(std::string("no audio, playing silently: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  impl_->open = true;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (!impl_->open) return;
  Mix_HaltChannel(-1);  // no chunk may be freed while a channel still plays it
  impl_->chunks.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::available() const { return impl_->open; }

int SdlAudioBackend::Play(const std::string& path, float volume, bool loop) {
  if (!impl_->open) return -1;
  Mix_Chunk* chunk = impl_->Chunk(path);
  if (!chunk) return -1;
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0 || channel >= kChannels) return -1;  // every channel busy: skip this sound
  Mix_Volume(channel, MixVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return -1;
  const int voice = impl_->nextVoice++;
  impl_->channelVoice[channel] = voice;
  return voice;
}

void SdlAudioBackend::Stop(int voice) {
  if (!impl_->open) return;
  const int channel = impl_->Channel(voice);
  if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
  if (!impl_->open) return;
  const int channel = impl_->Channel(voice);
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

bool SdlAudioBackend::IsPlaying(int voice) const {
  return impl_->open && impl_->Channel(voice) >= 0;
}

void SdlAudioBackend::SetSuspended(bool suspended) {
  if (impl_->open) SDL_PauseAudio(suspended ? 1 : 0);
}

}  // namespace engine
