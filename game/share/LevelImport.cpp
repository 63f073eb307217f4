#include "game/share/LevelImport.h"

#include "engine/core/ContentError.h"
#include "engine/log/Log.h"
#include "game/share/LevelLibrary.h"
#include "game/share/ProofRun.h"
#include "game/share/ShareCode.h"

namespace game {

std::optional<std::string> LevelImport::Add(const std::filesystem::path& contentDir,
                                            const std::filesystem::path& dataDir, std::string code,
                                            SharedLevel& level, std::string& message) {
  // Pasted text often comes with a line break or spaces around it.
  const auto first = code.find_first_not_of(" \t\r\n");
  code = first == std::string::npos
             ? ""
             : code.substr(first, code.find_last_not_of(" \t\r\n") - first + 1);
  if (const size_t at = code.find("#level="); at != std::string::npos) code.erase(0, at + 7);
  std::string error;
  try {
    if (!ShareCode(contentDir).Decode(code, level, error)) {
      message = "cannot import: " + error + "; nothing was added";
      return std::nullopt;
    }
  } catch (const engine::ContentError& e) {
    message = e.what();
    return std::nullopt;
  }
  // The level's own messages while its proof plays are not the import's.
  engine::Log::SetEcho(false);
  const auto proof = ProofRun::Play(contentDir, level);
  engine::Log::SetEcho(true);
  if (!proof.loaded) {
    message = "cannot import: the level does not load (" + engine::Excerpt(proof.error, 300) +
              "); nothing was added";
    return std::nullopt;
  }
  const auto id = LevelLibrary(dataDir).Add(level, "Shared level", proof.won, error);
  if (!id) {
    message = error;
    return std::nullopt;
  }
  message = proof.won ? "added level " + *id + " (proven: its proof wins with " +
                            std::to_string(proof.stars) + " stars)"
                      : "added level " + *id + " (not proven: its proof does not win it)";
  return id;
}

}  // namespace game
