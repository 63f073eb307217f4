#pragma once
#include <filesystem>
#include <string>

#include "game/share/SharedLevel.h"

namespace game {

// Plays a level with its proof in an engine of its own, headless and with a store of its own,
// exactly as the level would play in the game: whether it loads (the scene checks and caps of
// any scene), and whether the proof wins it.
class ProofRun {
 public:
  struct Result {
    bool loaded = false;
    std::string error;  // why it did not load
    bool won = false;
    int stars = 0;
  };
  // Frames played after the proof's last event, for the water to settle in the glasses.
  static constexpr long kSettleFrames = 60 * 60;

  static Result Play(const std::filesystem::path& contentDir, const SharedLevel& level);
};

}  // namespace game
