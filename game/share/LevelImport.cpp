/*
 * Turns pasted text or a link into a level in the player's library. Check trims the text, decodes
 * it and plays its proof; Add runs Check, looks for the same level among the saved ones and then
 * writes a new one. A proof that does not win is no refusal: the level is taken and marked as not
 * proven.
 */
#include "game/share/LevelImport.h"

#include "engine/core/ContentError.h"
#include "engine/log/Log.h"
#include "game/share/LevelLibrary.h"
#include "game/share/ProofRun.h"
#include "game/share/ShareCode.h"

namespace game {

bool LevelImport::Check(const std::filesystem::path& contentDir, std::string code,
                        SharedLevel& level, bool& proven, std::string& message) {
  // Pasted text often comes with a line break or spaces around it.
  const auto first = code.find_first_not_of(" \t\r\n");
  code = first == std::string::npos
             ? ""
             : code.substr(first, code.find_last_not_of(" \t\r\n") - first + 1);
  // A link carries the code after its mark, so all up to and including those 7 characters goes; a
  // bare code passes unchanged.
  if (const size_t at = code.find("#level="); at != std::string::npos) code.erase(0, at + 7);
  std::string error;
  // A bad code makes Decode return false, while a word file that cannot be opened makes the
  // ShareCode constructor throw. Both end as a refusal with a message.
  try {
    if (!ShareCode(contentDir).Decode(code, level, error)) {
      message = "cannot import: " + error + "; nothing was added";
      return false;
    }
  } catch (const engine::ContentError& e) {
    message = e.what();
    return false;
  }
  // The level's own messages while its proof plays are not the import's.
  engine::Log::SetEcho(false);
  const auto proof = ProofRun::Play(contentDir, level);
  engine::Log::SetEcho(true);
  if (!proof.loaded) {
    message = "cannot import: the level does not load (" + engine::Excerpt(proof.error, 300) +
              "); nothing was added";
    return false;
  }
  proven = proof.won;
  message = proof.won ? "proven: its proof wins with " + std::to_string(proof.stars) + " stars"
                      : "not proven: its proof does not win it";
  return true;
}

std::optional<std::string> LevelImport::Add(const std::filesystem::path& contentDir,
                                            const std::filesystem::path& dataDir, std::string code,
                                            SharedLevel& level, std::string& message,
                                            bool& alreadySaved) {
  alreadySaved = false;
  bool proven = false;
  std::string checked;
  if (!Check(contentDir, std::move(code), level, proven, checked)) {
    message = checked;
    return std::nullopt;
  }
  LevelLibrary library(dataDir);
  // The saved level keeps its own proof and proven mark; the ones just checked are dropped.
  if (const auto saved = library.Find(level)) {
    message = "level " + *saved + " is this level: nothing was added";
    alreadySaved = true;
    return saved;
  }
  std::string error;
  const auto id = library.Add(level, "Shared level", proven, error);
  if (!id) {
    message = error;
    return std::nullopt;
  }
  message = "added level " + *id + " (" + checked + ")";
  return id;
}

}  // namespace game
