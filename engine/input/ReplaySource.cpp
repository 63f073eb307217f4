/*
 * Reads replay text into a list of entries ordered by frame, plays them back, and writes recorded
 * input in the same line format. FromFile and FromText both lead to FromStream, which throws at
 * the first line it refuses, so a caller never gets a half-read replay. Poll moves a cursor
 * forward through the entries and converts positions as it hands them out. The screen size and the
 * world conversion therefore have to be set before the polls that depend on them.
 */
#include "engine/input/ReplaySource.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/ContentError.h"

namespace engine {
namespace {
// Positions are pixels or world units: anything past this is no place on any screen.
constexpr float kMaxCoordinate = 1e6f;

// One line into `line`, reading at most `max` characters of it: false at the end of the input
// or when the line is longer (`tooLong` then says which).
bool ReadLine(std::istream& in, std::string& line, size_t max, bool& tooLong) {
  line.clear();
  tooLong = false;
  for (std::istream::int_type c = in.get(); c != std::istream::traits_type::eof(); c = in.get()) {
    if (c == '\n') return true;
    // Tested before storing, so a line of exactly 1024 characters followed by a newline passes,
    // and one more character sets `tooLong`.
    if (line.size() == max) {
      tooLong = true;
      return false;
    }
    line.push_back(static_cast<char>(c));
  }
  // A last line without a newline still counts as a line; the call after it finds nothing and
  // returns false. Blank lines inside the input return true above.
  return !line.empty();
}

}  // namespace

std::unique_ptr<ReplaySource> ReplaySource::FromFile(const std::filesystem::path& file) {
  std::error_code ec;
  // With the error code, a missing path does not throw here but falls through to the open check,
  // which reports it as a ContentError.
  if (std::filesystem::is_directory(file, ec))
    throw ContentError(file.string(), "", "is a folder, not a replay file");
  // Binary mode passes bytes unchanged. A carriage return left at a line's end does no harm, since
  // word extraction skips it as whitespace.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(file.string(), "", "cannot open replay file");
  return FromStream(in, file.string());
}

std::unique_ptr<ReplaySource> ReplaySource::FromText(const std::string& text,
                                                     const std::string& name) {
  std::istringstream in(text);
  return FromStream(in, name);
}

std::unique_ptr<ReplaySource> ReplaySource::FromStream(std::istream& in, const std::string& name) {
  auto src = std::make_unique<ReplaySource>();
  std::string line;
  int64_t lineNo = 0;
  size_t bytes = 0;
  bool header = false;
  int64_t lastFrame = -1;
  // Throws every time, so the code after a failed check can rely on the check having held.
  auto fail = [&](const std::string& reason) {
    throw ContentError(name, "line " + std::to_string(lineNo), reason);
  };
  bool tooLong = false;
  while (true) {
    const bool more = ReadLine(in, line, kMaxLineLength, tooLong);
    ++lineNo;
    if (tooLong)
      fail("a line is longer than " + std::to_string(kMaxLineLength) +
           " characters: not a replay file");
    if (!more) break;
    // The extra 1 stands for the newline, so a file of nothing but blank lines still reaches the
    // limit.
    bytes += line.size() + 1;
    if (bytes > kMaxBytes)
      fail("the replay is larger than " + std::to_string(kMaxBytes / (1024 * 1024)) + " MB");
    // Cutting at '#' comes before parsing, so blank and comment-only lines are skipped even ahead
    // of the header.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string first;
    if (!(words >> first)) continue;
    std::string extra;
    if (!header) {
      int version = 0;
      if (first != "inkfall-replay" || !(words >> version) || version != 1)
        fail("expected the header \"inkfall-replay 1\"");
      header = true;
    } else if (first == "screen") {
      // Both sizes must be positive because Poll divides by them. The running screen starts out
      // equal to the recorded one, which makes the scale 1 until SetScreenSize is called.
      if (!(words >> src->recordedScreen_.x >> src->recordedScreen_.y) ||
          src->recordedScreen_.x <= 0 || src->recordedScreen_.y <= 0)
        fail("expected \"screen WIDTH HEIGHT\"");
      src->screen_ = src->recordedScreen_;
    } else if (first == "coords") {
      // The mode holds for the whole replay, not just the lines below it, because conversion waits
      // for Poll; the last such line wins.
      std::string mode;
      words >> mode;
      if (mode == "world")
        src->world_ = true;
      else if (mode == "screen")
        src->world_ = false;
      else
        fail("expected \"coords world\" or \"coords screen\"");
    } else {
      int64_t frame = 0;
      try {
        size_t used = 0;
        frame = std::stoll(first, &used);
        // stoll stops at the first character that is no digit: "12abc" gives 12 with `used` 2, and
        // the length check refuses it. Values too large for the type throw and land in the same
        // catch.
        if (used != first.size() || frame < 0) throw std::invalid_argument("frame");
      } catch (const std::exception&) {
        fail("expected a frame number, got \"" + Excerpt(first) + "\"");
      }
      if (frame > kMaxFrame)
        fail("frame " + std::to_string(frame) + " is past the last a replay may use (" +
             std::to_string(kMaxFrame) + ")");
      // Equal frames are allowed, so one frame can hold several events. Poll relies on this order,
      // as it stops at the first entry in the future.
      if (frame < lastFrame) fail("frame numbers must not go back");
      lastFrame = frame;
      std::string kind;
      if (!(words >> kind)) fail("missing event after the frame number");
      InputEvent e{};
      if (kind == "down" || kind == "move") {
        e.kind = kind == "down" ? InputEvent::Kind::Down : InputEvent::Kind::Move;
        // Written as a negated <= so that NaN, for which every such comparison is false, is
        // refused along with large values.
        if (!(words >> e.position.x >> e.position.y) ||
            !(std::fabs(e.position.x) <= kMaxCoordinate) ||
            !(std::fabs(e.position.y) <= kMaxCoordinate))
          fail("expected a position after " + kind + " (numbers up to 1e6)");
      } else if (kind == "up") {
        e.kind = InputEvent::Kind::Up;
      } else if (kind == "away") {
        e.kind = InputEvent::Kind::Away;
      } else if (kind == "key") {
        std::string keyName;
        if (!(words >> keyName) || !KeyFromName(keyName, e.key)) fail("unknown key");
        e.kind = InputEvent::Kind::Key;
      } else {
        fail("unknown event \"" + Excerpt(kind) + "\"");
      }
      if (words >> extra) fail("unexpected \"" + Excerpt(extra) + "\" at the end of the line");
      src->entries_.push_back({frame, e});
    }
  }
  if (!header) fail("empty replay: expected the header \"inkfall-replay 1\"");
  return src;
}

void ReplaySource::Poll(int64_t frame, std::vector<InputEvent>& out) {
  // Using <= means entries for frames that were skipped arrive late, in file order, rather than
  // blocking the cursor. Each entry is delivered once.
  while (next_ < entries_.size() && entries_[next_].frame <= frame) {
    InputEvent e = entries_[next_++].event;
    if (e.kind == InputEvent::Kind::Down || e.kind == InputEvent::Kind::Move) {
      if (world_) {
        // Without a conversion function, world positions pass through unchanged.
        if (worldToScreen_) e.position = worldToScreen_(e.position);
      } else {
        // Each axis scales on its own: x 200 recorded on a width of 1080 becomes 100 on a width of
        // 540.
        e.position.x *= static_cast<float>(screen_.x) / static_cast<float>(recordedScreen_.x);
        e.position.y *= static_cast<float>(screen_.y) / static_cast<float>(recordedScreen_.y);
      }
    }
    out.push_back(e);
  }
}

bool WriteReplay(const std::filesystem::path& file, glm::ivec2 screen,
                 const std::vector<std::pair<int64_t, InputEvent>>& events,
                 const std::vector<std::string>& notes) {
  std::ofstream out(file);
  if (!out) return false;
  out << "inkfall-replay 1\n";
  // FromStream drops these lines as comments, so notes never affect playback.
  for (const auto& note : notes) out << "# " << note << "\n";
  out << "screen " << screen.x << " " << screen.y << "\ncoords screen\n";
  for (const auto& [frame, e] : events) {
    out << frame << " ";
    switch (e.kind) {
      case InputEvent::Kind::Down:
        // Positions print with the stream's default six significant digits, so 1234.567 is written
        // as 1234.57.
        out << "down " << e.position.x << " " << e.position.y;
        break;
      case InputEvent::Kind::Move:
        out << "move " << e.position.x << " " << e.position.y;
        break;
      case InputEvent::Kind::Up:
        out << "up";
        break;
      case InputEvent::Kind::Key:
        out << "key " << KeyName(e.key);
        break;
      case InputEvent::Kind::Away:
        out << "away";
        break;
    }
    out << "\n";
  }
  // The data reaches the file (or fails, a full disk) only when the stream is flushed.
  out.close();
  return !out.fail();
}

}  // namespace engine
