/*
 * Resolves a sound name to a file path and wraps it in a clip: the name as given if it has an
 * extension and exists, else with .wav, then .ogg added.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>

#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"
#include "engine/log/Log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Load(Resources& resources, const std::string& name,
                                           std::string& error) {
  namespace fs = std::filesystem;
  const fs::path given = resources.PathOf("sounds", name);
  std::error_code ec;
  // A file that exists but fails the folder check gives null and sets `error`; a missing one
  // leaves `error` alone.
  auto found = [&](const fs::path& p) -> std::shared_ptr<AudioClip> {
    if (const std::string outside = resources.CheckInside("sounds", p); !outside.empty()) {
      error = "sound \"" + Excerpt(name) + "\": " + outside;
      return nullptr;
    }
    return std::make_shared<AudioClip>(name, p.string());
  };
  // "door.v2" counts as having an extension, so without such a file it still goes on to
  // "door.v2.wav".
  if (given.has_extension() && fs::is_regular_file(given, ec)) return found(given);
  for (const char* ext : {".wav", ".ogg"}) {
    const fs::path p = resources.PathOf("sounds", name + ext);
    if (fs::is_regular_file(p, ec)) return found(p);
  }
  Log::warning("missing sound \"" + name + "\": no " + resources.PathOf("sounds", name).string() +
               ".wav or .ogg; it will play silence");
  return std::make_shared<AudioClip>(name, std::string());
}

}  // namespace engine
