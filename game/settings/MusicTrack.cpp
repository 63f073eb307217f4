/*
 * Hands a scene's clip to the shared player in Start, which builds that player if needed.
 */
#include "game/settings/MusicTrack.h"

#include "engine/core/Engine.h"
#include "game/settings/MusicPlayer.h"

namespace game {

void MusicTrack::Reflect(engine::TypeBuilder<MusicTrack>& t) { t.Field("clip", &MusicTrack::clip); }

void MusicTrack::Start() { MusicPlayer::For(engine()).Play(clip); }

}  // namespace game
