// Share codes: every shipped level survives the trip through a code (the same scene, the same
// state once loaded, its solution still winning), and codes that are damaged, cut short, too
// large or hostile are refused with a message.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/input/ReplaySource.h"
#include "engine/scenefile/StateDump.h"
#include "game/share/ProofRun.h"
#include "game/share/ShareCode.h"
#include "game/share/ShippedLevel.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/QuietLog.h"

namespace {

namespace fs = std::filesystem;
// Shipped levels are encoded, decoded and compared as scene, as loaded state and as input events,
// and the decoded copy is then played to see that it still wins. For refusals, Varint, Payload and
// Pack build codes by hand, from single numbers to the packed text, so that each check in Decode
// can be reached. These helpers repeat the code format on their own, so a change to the format has
// to be made here too. The last test gives ProofRun levels that fail to win or to load.
const fs::path kContent = INKFALL_CONTENT_DIR;

// Shipped levels are the scenes in build.json whose names are all digits. The empty check matters
// because all_of is true for an empty string.
std::vector<std::string> ShippedLevels() {
  std::vector<std::string> out;
  const auto build = engine::ReadJsonFile(kContent / "build.json");
  for (const auto& name : build["scenes"]) {
    const std::string s = name.get<std::string>();
    if (!s.empty() && std::all_of(s.begin(), s.end(), ::isdigit)) out.push_back(s);
  }
  return out;
}

// Finds the stars a solution is noted to earn: "# stars 3" has an eight-character prefix, so the
// number is read from the rest and gives 3. A replay without such a line gives -1.
int StarsNoted(const std::string& replay) {
  std::istringstream in(replay);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("# stars ", 0) == 0) return std::stoi(line.substr(8));
  return -1;
}

// The state right after a scene's first frame, as the state dump writes it.
nlohmann::json LoadedState(const nlohmann::json& scene, const std::string& name) {
  // A new engine for each call, so nothing from one scene can leak into the dump it is compared
  // with.
  testsupport::ContentEngine engine;
  engine.LoadSceneJson(scene, name, "scene");
  engine.Frame(testsupport::ContentEngine::kFrame);
  return engine::DumpState(engine);
}

// The sanitized pass plays the solutions of every fourth level (water and dog levels among
// them); every level's code is still made, decoded and compared.
#ifdef __SANITIZE_ADDRESS__
constexpr size_t kPlayEvery = 4;
#else
constexpr size_t kPlayEvery = 1;
#endif

TEST(ShareCode, EveryShippedLevelRoundTripsAndItsSolutionStillWins) {
  testsupport::QuietLog quiet;
  const game::ShareCode codes(kContent);
  std::vector<size_t> lengths;
  size_t index = 0;
  for (const std::string& n : ShippedLevels()) {
    // The index advances for skipped levels too: with kPlayEvery at 4, levels 0, 4, 8 and so on
    // are played.
    const bool play = index++ % kPlayEvery == 0;
    SCOPED_TRACE("level " + n);
    game::SharedLevel shipped;
    std::string error;
    ASSERT_TRUE(game::ShippedLevel::Read(kContent, n, shipped, error)) << error;
    const std::string code = codes.Encode(shipped);
    lengths.push_back(code.size());

    game::SharedLevel back;
    ASSERT_TRUE(codes.Decode(code, back, error)) << error;
    nlohmann::json expected = shipped.scene;
    expected.erase("generatedBy");
    expected.erase("name");
    EXPECT_EQ(back.scene, expected);
    EXPECT_EQ(back.dogs, shipped.dogs);
    // The shipped scene still has the two keys erased above, so equal dumps also show that leaving
    // them out of a code changes nothing in play.
    EXPECT_EQ(LoadedState(back.scene, n), LoadedState(shipped.scene, n));

    // The same events at the same frames, positions to the replay files' thousandths.
    const auto a = engine::ReplaySource::FromText(shipped.proof, "shipped");
    const auto b = engine::ReplaySource::FromText(back.proof, "decoded");
    // Fatal, because the loop indexes both lists by the length of the first.
    ASSERT_EQ(a->entries().size(), b->entries().size());
    EXPECT_EQ(a->worldCoords(), b->worldCoords());
    for (size_t i = 0; i < a->entries().size(); ++i) {
      const auto& x = a->entries()[i];
      const auto& y = b->entries()[i];
      EXPECT_EQ(x.frame, y.frame);
      EXPECT_EQ(x.event.kind, y.event.kind);
      // Rounding to a thousandth moves a value by at most half of one, hence 5e-4.
      EXPECT_NEAR(x.event.position.x, y.event.position.x, 5e-4);
      EXPECT_NEAR(x.event.position.y, y.event.position.y, 5e-4);
    }

    if (!play) continue;
    // Plays the decoded level, not the shipped one, so both scene and proof come from the code.
    const auto proof = game::ProofRun::Play(kContent, back);
    EXPECT_TRUE(proof.loaded) << proof.error;
    EXPECT_TRUE(proof.won);
    EXPECT_EQ(proof.stars, StarsNoted(shipped.proof));
  }
  // Stops before the median and back() would read an empty vector, and fails if no level was found
  // at all.
  ASSERT_FALSE(lengths.empty());
  std::sort(lengths.begin(), lengths.end());
  const size_t median = lengths[lengths.size() / 2];
  std::printf("share code lengths over %zu levels: median %zu, largest %zu characters\n",
              lengths.size(), median, lengths.back());
  // Short enough for a link.
  EXPECT_LE(lengths.back(), 1500u);
}

// A payload deflated as the encoder does, for codes no encoder would write.
std::string Pack(const std::string& raw, bool otherWords = false) {
  std::ifstream in(kContent / "data/ShareWords.txt", std::ios::binary);
  std::stringstream words;
  words << in.rdbuf();
  const std::string w = otherWords ? "{\"objects\":[" : words.str();
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY);
  // The dictionary must be set after deflateInit2 and before the first deflate. Its checksum goes
  // into the zlib header, which is how a stream packed with other words can be told apart.
  deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(w.data()), static_cast<uInt>(w.size()));
  // deflateBound gives the largest size the stream can need, so the single deflate call with
  // Z_FINISH has room to complete.
  std::string out(deflateBound(&z, static_cast<uLong>(raw.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
  z.avail_in = static_cast<uInt>(raw.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  // Cuts the unused tail, whose zero bytes would otherwise be encoded after the stream.
  out.resize(z.total_out);
  deflateEnd(&z);
  static const char abc[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string code = "A";
  // Holds bits not yet written as letters. Byte 0x78 gives 011110, which is 30 or 'e', and leaves
  // two bits for the next letter. At most 12 bits are pending, so older ones shifted out of the
  // top do no harm.
  uint32_t acc = 0;
  int bits = 0;
  for (unsigned char c : out) {
    acc = (acc << 8) | c;
    bits += 8;
    while (bits >= 6) code.push_back(abc[(acc >> (bits -= 6)) & 63]);
  }
  // Two or four bits can remain; they are filled with zeros on the right to make a last letter,
  // with no padding sign.
  if (bits) code.push_back(abc[(acc << (6 - bits)) & 63]);
  return code;
}

// Seven bits per byte, lowest first, with the high bit set on all bytes but the last: 1080 becomes
// B8 08, and 0 is a single zero byte.
std::string Varint(uint64_t v) {
  std::string s;
  for (; v >= 0x80; v >>= 7) s.push_back(static_cast<char>((v & 0x7F) | 0x80));
  s.push_back(static_cast<char>(v));
  return s;
}

// dogs, scene, proof header (world, 1080 x 1920), then `events` as given.
std::string Payload(const std::string& scene, const std::string& events, uint64_t count,
                    uint64_t dogs = 0) {
  // The scene's length is measured, but the event count is the caller's, so a case can promise
  // more events than it supplies.
  return Varint(dogs) + Varint(scene.size()) + scene + Varint(1) + Varint(1080) + Varint(1920) +
         Varint(count) + events;
}

// Enough for Decode to get past the scene to the proof, though ProofRun refuses to load it.
const std::string kScene = R"({"objects":[]})";

TEST(ShareCode, RefusesBadCodesWithAMessageAndLeavesTheLevelAlone) {
  const game::ShareCode codes(kContent);
  game::SharedLevel good;
  std::string error;
  ASSERT_TRUE(game::ShippedLevel::Read(kContent, "1", good, error)) << error;
  const std::string code = codes.Encode(good);

  // One complete event: frame, kind byte 0, then x and y. The zero byte needs the counted
  // constructor, since a "\0" literal would make an empty string.
  const std::string down = Varint(3) + std::string(1, '\0') + Varint(10) + Varint(10);
  struct Case {
    const char* what;
    std::string code;
    const char* message;
  };
  // The expected message shows which check refused the code. Limits are exceeded by just one: the
  // 'A' in front of kMaxCodeChars letters, one space over kMaxPayload, one frame over kMaxFrame.
  const std::vector<Case> cases = {
      {"empty", "  \n", "empty"},
      {"another format", "B" + code.substr(1), "not a level code"},
      {"a letter base64url has not", code.substr(0, 40) + "+" + code.substr(41), "letters"},
      {"cut short", code.substr(0, code.size() / 2), "cut short"},
      {"one letter lost", code.substr(0, code.size() - 1), "damaged"},
      {"too long to look at", "A" + std::string(game::ShareCode::kMaxCodeChars, 'A'), "too long"},
      {"bytes after the stream", code + "AAAA", "damaged"},
      {"packed against another word list", Pack(Payload(kScene, "", 0), true), "damaged"},
      // A few kilobytes that would unpack to far more than any level.
      {"unpacks past the cap", Pack(std::string(game::ShareCode::kMaxPayload + 1, ' ')), "damaged"},
      {"scene size past the end", Pack(Varint(0) + Varint(900) + kScene), "no level"},
      {"scene not JSON", Pack(Payload("{objects", "", 0)), "not readable"},
      {"scene not an object", Pack(Payload("[1,2]", "", 0)), "not readable"},
      {"include walks out", Pack(Payload(R"({"objects":[{"include":"../../x"}]})", "", 0)),
       "pieces"},
      {"include not a string", Pack(Payload(R"({"objects":[{"include":7}]})", "", 0)), "pieces"},
      {"dogs past any level", Pack(Payload(kScene, "", 0, 100000)), "no level"},
      {"more events than bytes", Pack(Payload(kScene, down, 5)), "cut short"},
      {"unknown event kind", Pack(Payload(kScene, Varint(1) + std::string(1, '\7'), 1)),
       "cut short"},
      {"frames past a replay's last",
       Pack(Payload(kScene, Varint(engine::ReplaySource::kMaxFrame + 1) + std::string(1, '\2'), 1)),
       "cut short"},
      {"position far off the screen",
       Pack(Payload(kScene, Varint(1) + std::string(1, '\0') + Varint(4'000'000'000) + Varint(0),
                    1)),
       "far behind"},
      {"unknown key",
       Pack(Payload(kScene, Varint(1) + std::string(1, '\3') + Varint(3) + "Zzz", 1)),
       "unknown key"},
      {"bytes after the proof", Pack(Payload(kScene, down + "x", 1)), "after its proof"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::SharedLevel out;
    // A marker that must survive: a Decode that filled the level before finding the fault would
    // overwrite it. The error is cleared as well, so a message from the previous case cannot pass
    // for this one.
    out.dogs = 7;
    error.clear();
    EXPECT_FALSE(codes.Decode(c.code, out, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(out.dogs, 7);
    EXPECT_TRUE(out.proof.empty());
  }
  // What a link or a paste brings along is not part of the code.
  game::SharedLevel out;
  EXPECT_TRUE(codes.Decode("\n " + code + " \n", out, error)) << error;
}

TEST(ShareCode, AProofThatDoesNotWinOrALevelThatDoesNotLoadIsSaidSo) {
  testsupport::QuietLog quiet;
  game::SharedLevel level;
  std::string error;
  ASSERT_TRUE(game::ShippedLevel::Read(kContent, "1", level, error)) << error;

  game::SharedLevel idle = level;
  // A well-formed replay with one short press at the world's origin, so the level loads and runs
  // but is not won.
  idle.proof = "inkfall-replay 1\ncoords world\n20 down 0 0\n21 up\n";
  const auto lost = game::ProofRun::Play(kContent, idle);
  EXPECT_TRUE(lost.loaded) << lost.error;
  EXPECT_FALSE(lost.won);

  game::SharedLevel broken = level;
  // The braces build an object whose components list holds one entry of an unknown type. The error
  // has to name that type.
  broken.scene["objects"].push_back({{"components", {{{"type", "NoSuchPiece"}}}}});
  const auto refused = game::ProofRun::Play(kContent, broken);
  EXPECT_FALSE(refused.loaded);
  EXPECT_NE(refused.error.find("NoSuchPiece"), std::string::npos) << refused.error;

  game::SharedLevel bare = level;
  // Only the scene is replaced and the proof stays the real one, so the refusal comes from the
  // scene.
  bare.scene = nlohmann::json::parse(kScene);
  EXPECT_FALSE(game::ProofRun::Play(kContent, bare).loaded);
}

}  // namespace
