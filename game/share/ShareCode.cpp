/*
 * Packs a level and its proof into one line of URL-safe text and reads it back. Encode writes a
 * byte payload of varints, canonical scene text and proof events as differences; Pack deflates it
 * against the word file, turns it into base64url and puts the format letter in front. Decode
 * undoes this in reverse, checks sizes and ranges as it reads, and rebuilds the proof as replay
 * text. Both sides must agree on field order and word file, so changing either breaks codes
 * already handed out.
 */
#include "game/share/ShareCode.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/input/ReplaySource.h"

namespace game {
namespace {

constexpr char kFormat = 'A';
constexpr const char* kWordsFile = "data/ShareWords.txt";
// Positions travel in thousandths: the replay files' own precision.
constexpr double kUnit = 1000.0;
constexpr int64_t kMaxCoordinate = 1'000'000;  // as a replay allows
constexpr int32_t kMaxDogs = 1000;
constexpr int64_t kMaxScreen = 16384;

// These values are written into the payload, so they must stay as they are. Decode uses kKey as
// the upper bound and treats it as the last case, so a new kind needs both changed.
enum Kind : uint8_t { kDown = 0, kMove = 1, kUp = 2, kKey = 3 };

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Collects bits and emits six at a time, without '=' padding. The byte 0x01 gives "AQ": 000000 is
// 'A', and the two bits left, 01, are filled up to 010000, which is 16, 'Q'.
std::string Base64Url(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  uint32_t acc = 0;
  int bits = 0;
  for (unsigned char c : bytes) {
    acc = (acc << 8) | c;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out.push_back(kAlphabet[(acc >> bits) & 63]);
    }
  }
  if (bits > 0) out.push_back(kAlphabet[(acc << (6 - bits)) & 63]);
  return out;
}

bool FromBase64Url(std::string_view text, std::string& out) {
  std::array<int, 256> value;
  value.fill(-1);
  // Inverts the alphabet; letters outside it stay -1 and fail the whole text, '=' included.
  for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(kAlphabet[i])] = i;
  uint32_t acc = 0;
  int bits = 0;
  for (char ch : text) {
    const int v = value[static_cast<unsigned char>(ch)];
    if (v < 0) return false;
    // At most 6 unread bits wait when the next 6 come in, so 24 bits are ample and the mask just
    // drops spent ones.
    acc = ((acc << 6) | static_cast<uint32_t>(v)) & 0xFFFFFF;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((acc >> bits) & 0xFF));
    }
  }
  return true;  // a lone trailing letter carries no byte: the stream then ends short
}

// Seven bits to a byte, lowest first, the top bit set while more follow: 300 becomes 0xAC 0x02.
void PutVarint(std::string& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7F) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}
// Moves the sign into the lowest bit so that small steps either way stay short as varints: 0, -1,
// 1, -2 become 0, 1, 2, 3.
uint64_t ZigZag(int64_t v) {
  return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
}
int64_t UnZigZag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

// Reads the payload front to back; any read past the end or out of range fails the whole code.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  // Fails when the bytes run out, when the tenth byte still asks for more, or when the value is
  // above `max`. `v` may hold a partial value then, so callers must check the result.
  bool Varint(uint64_t& v, uint64_t max) {
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (pos_ >= bytes_.size()) return false;
      const auto b = static_cast<unsigned char>(bytes_[pos_++]);
      v |= static_cast<uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return v <= max;
      if (shift == 63) return false;
    }
    return false;
  }
  bool Bytes(size_t n, std::string_view& out) {
    // Compared with what is left instead of adding to pos_, which could wrap for a huge n. pos_
    // never passes the end, so the subtraction cannot wrap.
    if (n > bytes_.size() - pos_) return false;
    out = bytes_.substr(pos_, n);
    pos_ += n;
    return true;
  }
  bool AtEnd() const { return pos_ == bytes_.size(); }

 private:
  // A view, not a copy: the payload string must outlive the Reader and the pieces Bytes hands out.
  std::string_view bytes_;
  size_t pos_ = 0;
};

// Rounds to the nearest thousandth: 1.2346 becomes 1235, which Number prints as "1.235".
int64_t Quantise(float v) {
  return static_cast<int64_t>(std::llround(static_cast<double>(v) * kUnit));
}

std::string Deflate(const std::string& raw, const std::string& words) {
  z_stream z{};
  if (deflateInit2(&z, 9, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflate unavailable");
  // Text that also occurs in the word file then packs as short back-references. zlib takes the
  // dictionary for this stream format only before the first deflate call.
  if (!words.empty())
    deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(words.data()),
                         static_cast<uInt>(words.size()));
  // deflateBound leaves room for the worst case, so a single Z_FINISH call can complete the stream
  // and no output loop is needed.
  std::string out(deflateBound(&z, static_cast<uLong>(raw.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
  z.avail_in = static_cast<uInt>(raw.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (rc != Z_STREAM_END) throw std::runtime_error("deflate failed");
  return out;
}

// Inflates at most `cap` bytes: a small code that would unpack to gigabytes stops at the cap.
bool Inflate(const std::string& packed, const std::string& words, size_t cap, std::string& out) {
  z_stream z{};
  if (inflateInit2(&z, 15) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  std::array<char, 16384> chunk;
  bool ok = false;
  for (;;) {
    z.next_out = reinterpret_cast<Bytef*>(chunk.data());
    z.avail_out = static_cast<uInt>(chunk.size());
    int rc = inflate(&z, Z_NO_FLUSH);
    // The stream carries a checksum of its dictionary, and inflateSetDictionary refuses other
    // bytes. A code packed with a different word file therefore fails here.
    if (rc == Z_NEED_DICT) {
      if (words.empty() || inflateSetDictionary(&z, reinterpret_cast<const Bytef*>(words.data()),
                                                static_cast<uInt>(words.size())) != Z_OK)
        break;
      rc = inflate(&z, Z_NO_FLUSH);
    }
    const size_t got = chunk.size() - z.avail_out;
    // Tested before appending, so `out`, which starts empty, never grows past the cap and the
    // subtraction cannot wrap.
    if (got > cap - out.size()) break;
    out.append(chunk.data(), got);
    if (rc == Z_STREAM_END) {
      ok = z.avail_in == 0;  // nothing may trail the stream
      break;
    }
    // No output and no input left means the stream was cut short before its end.
    if (rc != Z_OK || (got == 0 && z.avail_in == 0)) break;
  }
  inflateEnd(&z);
  return ok;
}

std::string Number(int64_t thousandths) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(thousandths) / kUnit);
  return buf;
}

// Template names a level includes: plain names of content/templates, nothing that walks out.
bool IncludesArePlain(const nlohmann::json& value, int depth) {
  // Bounds the recursion, as deeply nested JSON could otherwise use up the call stack.
  if (depth > 256) return false;
  if (value.is_object()) {
    if (auto it = value.find("include"); it != value.end()) {
      if (!it->is_string()) return false;
      const auto& name = it->get_ref<const std::string&>();
      if (name.empty() || name.size() > 64) return false;
      for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    }
    // An include may sit at any depth, so children are searched whether or not this object has
    // one.
    for (const auto& [key, child] : value.items())
      if (!IncludesArePlain(child, depth + 1)) return false;
  } else if (value.is_array()) {
    for (const auto& child : value)
      if (!IncludesArePlain(child, depth + 1)) return false;
  }
  return true;
}

}  // namespace

ShareCode::ShareCode(const std::filesystem::path& contentDir) {
  // Read as binary because the exact bytes matter: a converted line ending would change the
  // dictionary's checksum.
  std::ifstream in(contentDir / kWordsFile, std::ios::binary);
  if (!in)
    throw engine::ContentError((contentDir / kWordsFile).string(), "",
                               "no such file (share codes need it)");
  std::stringstream text;
  text << in.rdbuf();
  words_ = text.str();
}

std::string ShareCode::CanonicalScene(const nlohmann::json& scene) {
  // A level gets its name where it lands: the name it had is no part of it.
  nlohmann::json copy = scene;
  if (copy.is_object()) {
    copy.erase("generatedBy");
    copy.erase("name");
    copy.erase("editor");  // the editor's own layout of a level made in it
  }
  // nlohmann::json keeps object keys sorted, so equal scenes give equal text whatever order their
  // keys were written in. LevelLibrary::Find relies on this.
  return copy.dump();
}

// The payload runs: dog count, scene length, scene, coordinate flag, screen width and height,
// event count, events. Decode reads them in just this order.
std::string ShareCode::Encode(const SharedLevel& level) const {
  const auto replay = engine::ReplaySource::FromText(level.proof, "the proof");
  if (replay->recordedScreen().x > kMaxScreen || replay->recordedScreen().y > kMaxScreen)
    throw std::invalid_argument("the proof's screen is larger than any the game runs on");
  std::string raw;
  const std::string scene = CanonicalScene(level.scene);
  PutVarint(raw, static_cast<uint64_t>(std::max(level.dogs, 0)));
  PutVarint(raw, scene.size());
  raw += scene;
  // The proof: its coordinates, then events as frame steps and position steps.
  PutVarint(raw, replay->worldCoords() ? 1 : 0);
  PutVarint(raw, static_cast<uint64_t>(replay->recordedScreen().x));
  PutVarint(raw, static_cast<uint64_t>(replay->recordedScreen().y));
  // The window going away is no part of a proof: it is left out.
  const auto isAway = [](const auto& e) { return e.event.kind == engine::InputEvent::Kind::Away; };
  const auto& entries = replay->entries();
  // Must count just the events written below, because Decode reads that many and then expects the
  // end.
  PutVarint(raw, static_cast<uint64_t>(std::count_if(entries.begin(), entries.end(),
                                                     [&](const auto& e) { return !isAway(e); })));
  int64_t frame = 0, x = 0, y = 0;
  for (const auto& e : entries) {
    if (isAway(e)) continue;
    // Steps count from the last event written, so a skipped one leaves no gap: frames 10, 12
    // (away) and 15 give steps 10 and 5.
    PutVarint(raw, static_cast<uint64_t>(e.frame - frame));
    frame = e.frame;
    switch (e.event.kind) {
      case engine::InputEvent::Kind::Down:
      case engine::InputEvent::Kind::Move: {
        raw.push_back(
            static_cast<char>(e.event.kind == engine::InputEvent::Kind::Down ? kDown : kMove));
        const int64_t qx = Quantise(e.event.position.x), qy = Quantise(e.event.position.y);
        // The difference of two rounded positions, not a rounded difference, so rounding errors do
        // not add up along a drag.
        PutVarint(raw, ZigZag(qx - x));
        PutVarint(raw, ZigZag(qy - y));
        x = qx;
        y = qy;
        break;
      }
      case engine::InputEvent::Kind::Up:
        raw.push_back(static_cast<char>(kUp));
        break;
      case engine::InputEvent::Kind::Key: {
        raw.push_back(static_cast<char>(kKey));
        const std::string name = engine::KeyName(e.event.key);
        PutVarint(raw, name.size());
        raw += name;
        break;
      }
      case engine::InputEvent::Kind::Away:
        break;
    }
  }
  return Pack(raw);
}

std::string ShareCode::Pack(const std::string& payload) const {
  return std::string(1, kFormat) + Base64Url(Deflate(payload, words_));
}

// `out` is set at the very end, so a refused code leaves it untouched and `error` says why.
bool ShareCode::Decode(std::string_view code, SharedLevel& out, std::string& error) const {
  // Links and pastes bring blanks and line breaks along.
  while (!code.empty() && std::isspace(static_cast<unsigned char>(code.front())))
    code.remove_prefix(1);
  while (!code.empty() && std::isspace(static_cast<unsigned char>(code.back())))
    code.remove_suffix(1);
  if (code.empty()) {
    error = "the code is empty";
    return false;
  }
  // Checked before decoding, so the length limit also bounds the work and memory spent on the
  // text.
  if (code.size() > kMaxCodeChars) {
    error = "the code is too long (" + std::to_string(code.size()) + " characters, at most " +
            std::to_string(kMaxCodeChars) + ")";
    return false;
  }
  if (code.front() != kFormat) {
    error = "this is not a level code, or one from a newer version of the game";
    return false;
  }
  std::string packed, raw;
  if (!FromBase64Url(code.substr(1), packed)) {
    error = "the code has letters a level code never has: was it copied whole?";
    return false;
  }
  if (!Inflate(packed, words_, kMaxPayload, raw)) {
    error = "the code is damaged or cut short: was it copied whole?";
    return false;
  }
  // Returns false each time, so a check can explain and refuse in one statement.
  const auto damaged = [&](const std::string& what) {
    error = "the code is damaged: " + what;
    return false;
  };
  Reader r(raw);
  uint64_t dogs = 0, sceneSize = 0, world = 0, width = 0, height = 0, count = 0;
  std::string_view sceneText;
  // The payload size is a loose limit for sceneSize; Bytes then tests it against what is really
  // left.
  if (!r.Varint(dogs, kMaxDogs) || !r.Varint(sceneSize, raw.size()) ||
      !r.Bytes(sceneSize, sceneText))
    return damaged("no level in it");
  SharedLevel level;
  level.dogs = static_cast<int32_t>(dogs);
  try {
    level.scene = nlohmann::json::parse(sceneText);
  } catch (const nlohmann::json::exception&) {
    return damaged("its level is not readable");
  }
  if (!level.scene.is_object()) return damaged("its level is not readable");
  // Encode leaves these out, but a payload need not come from Encode.
  level.scene.erase("name");
  level.scene.erase("editor");
  if (!IncludesArePlain(level.scene, 0)) return damaged("its level names pieces the game has not");
  // Each event takes at least two bytes, so the count is bounded by what is left.
  if (!r.Varint(world, 1) || !r.Varint(width, kMaxScreen) || !r.Varint(height, kMaxScreen) ||
      width == 0 || height == 0 || !r.Varint(count, raw.size()))
    return damaged("no proof in it");
  // Rebuilt as replay text, since ProofRun and Encode both read a proof through
  // ReplaySource::FromText.
  std::string proof = "inkfall-replay 1\nscreen " + std::to_string(width) + " " +
                      std::to_string(height) + "\ncoords ";
  proof += world ? "world\n" : "screen\n";
  int64_t frame = 0, x = 0, y = 0;
  // The widest step crosses the whole range, 2,000,000 units or 2,000,000,000 thousandths; zigzag
  // doubles that, so 4,000,000,000 is the largest value accepted.
  constexpr uint64_t kMaxStep = static_cast<uint64_t>(kMaxCoordinate * 2 * 1000) * 2;
  for (uint64_t i = 0; i < count; ++i) {
    uint64_t step = 0, dx = 0, dy = 0, kind = 0;
    // The limit is what remains up to kMaxFrame, so `frame` cannot pass it, and unsigned steps
    // keep events in order.
    if (!r.Varint(step, static_cast<uint64_t>(engine::ReplaySource::kMaxFrame - frame)) ||
        !r.Varint(kind, kKey))
      return damaged("its proof is cut short");
    frame += static_cast<int64_t>(step);
    proof += std::to_string(frame);
    if (kind == kDown || kind == kMove) {
      if (!r.Varint(dx, kMaxStep) || !r.Varint(dy, kMaxStep))
        return damaged("its proof is cut short");
      x += UnZigZag(dx);
      y += UnZigZag(dy);
      // Checked after each step, so the running sums stay far inside int64_t however many events
      // follow.
      if (std::llabs(x) > kMaxCoordinate * 1000 || std::llabs(y) > kMaxCoordinate * 1000)
        return damaged("its proof leaves the screen far behind");
      proof += kind == kDown ? " down " : " move ";
      proof += Number(x) + " " + Number(y) + "\n";
    } else if (kind == kUp) {
      proof += " up\n";
    } else {
      uint64_t length = 0;
      std::string_view name;
      if (!r.Varint(length, 32) || !r.Bytes(length, name)) return damaged("its proof is cut short");
      engine::Key key{};
      // The lookup serves as a check; the name itself goes into the text.
      if (!engine::KeyFromName(std::string(name), key))
        return damaged("its proof has an unknown key");
      proof += " key " + std::string(name) + "\n";
    }
  }
  // Leftover bytes mean that count and content disagree, so the whole code is refused.
  if (!r.AtEnd()) return damaged("it has bytes after its proof");
  level.proof = std::move(proof);
  out = std::move(level);
  return true;
}

}  // namespace game
