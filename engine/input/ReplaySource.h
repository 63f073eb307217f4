#pragma once
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <istream>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

// Feeds input from a replay file:
//   inkfall-replay 1
//   screen 1080 1920        # screen the positions were taken on
//   coords world            # or: coords screen (pixels, origin top-left)
//   12 down -1.50 2.00      # frame, event, position
//   13 move -1.40 2.05
//   40 up
//   90 key G
class ReplaySource : public InputSource {
 public:
  // Frames run from 0 to this (about 190 days at 60 frames a second): a run's length and
  // everything computed from it stay far from overflowing.
  static constexpr int64_t kMaxFrame = 1'000'000'000;
  // A replay is read a line at a time and refused past these: hours of recorded play fit, and
  // a file that is no replay (/dev/zero, a picture) ends with an error instead of filling memory.
  static constexpr size_t kMaxLineLength = 1024;
  static constexpr size_t kMaxBytes = 16 * 1024 * 1024;

  struct Entry {
    int64_t frame;
    InputEvent event;
  };
  // Throws ContentError naming the file and line for anything it cannot read.
  static std::unique_ptr<ReplaySource> FromFile(const std::filesystem::path& file);
  static std::unique_ptr<ReplaySource> FromText(const std::string& text, const std::string& name);
  static std::unique_ptr<ReplaySource> FromStream(std::istream& in, const std::string& name);

  // World coordinates go through the current main camera; set by whoever owns one.
  using WorldToScreen = std::function<glm::vec2(glm::vec2 world)>;
  void SetWorldToScreen(WorldToScreen fn) { worldToScreen_ = std::move(fn); }
  // The screen the game runs on, for scaling screen coordinates taken on another size.
  void SetScreenSize(glm::ivec2 size) { screen_ = size; }

  void Poll(int64_t frame, std::vector<InputEvent>& out) override;
  bool Finished() const override { return next_ >= entries_.size(); }
  int64_t LastFrame() const { return entries_.empty() ? 0 : entries_.back().frame; }
  const std::vector<Entry>& entries() const { return entries_; }
  bool worldCoords() const { return world_; }
  glm::ivec2 recordedScreen() const { return recordedScreen_; }

 private:
  std::vector<Entry> entries_;
  size_t next_ = 0;
  bool world_ = false;
  glm::ivec2 recordedScreen_{1080, 1920};
  glm::ivec2 screen_{1080, 1920};
  WorldToScreen worldToScreen_;
};

// Writes recorded input as a replay file in screen coordinates; `notes` become "# " lines
// under the header (the scenario tests read "# stars N").
bool WriteReplay(const std::filesystem::path& file, glm::ivec2 screen,
                 const std::vector<std::pair<int64_t, InputEvent>>& events,
                 const std::vector<std::string>& notes = {});

}  // namespace engine
