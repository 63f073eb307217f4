/*
 * Keeps the player's levels as pairs of files, a scene and its proof. Add, Rename and Copy end in
 * Write, which puts title, dog count and proven mark inside the scene's JSON; List, Find, Rename
 * and Copy read through Load, which takes that entry out again. No list is held in memory, so each
 * call sees the folder as it is then.
 */
#include "game/share/LevelLibrary.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/core/ContentError.h"
#include "engine/platform/Host.h"
#include "game/share/ShareCode.h"

namespace game {
namespace fs = std::filesystem;
namespace {

const std::string kEntry = "userLevel";
constexpr size_t kMaxId = 40;
// A level file larger than any code could unpack to is not read.
constexpr uintmax_t kMaxFileBytes = 1024 * 1024;

// Leaves `out` as it was on failure, so a caller may ignore the result and keep its default. The
// size is checked before the file is read into memory.
bool ReadText(const fs::path& file, std::string& out) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec || size > kMaxFileBytes || !fs::is_regular_file(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::stringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

// Writes beside the target and then renames, so half-written text does not stand under the real
// name.
bool WriteText(const fs::path& file, const std::string& text) {
  const fs::path temp = file.string() + ".part";
  {
    // The inner block closes the stream before the rename, which some systems refuse for an open
    // file.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out || !(out << text) || !out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(temp, file, ec);
  if (ec) fs::remove(temp, ec);
  return !ec;
}

// FNV-1a: each byte is XORed in before the multiplication, and unsigned wrap-around is part of the
// hash. Two texts may share a value; FreshId settles that.
uint32_t Fnv(std::string_view text) {
  uint32_t h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h;
}

}  // namespace

LevelLibrary::LevelLibrary(fs::path dataDir) : folder_(std::move(dataDir) / "levels") {}

// Ids from callers and file names pass here before Load or Remove builds a path from them. With no
// dot or slash allowed, "../x" fails at its first character.
bool LevelLibrary::IsLevelId(std::string_view id) {
  if (id.empty() || id.size() > kMaxId || !std::islower(static_cast<unsigned char>(id[0])))
    return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return std::islower(static_cast<unsigned char>(c)) ||
           std::isdigit(static_cast<unsigned char>(c)) || c == '-';
  });
}

bool LevelLibrary::IsNameCharacter(char c) {
  const auto u = static_cast<unsigned char>(c);
  // The range test comes first, so no locale can let bytes above ASCII count as letters.
  return u < 0x80 &&
         (std::isalnum(u) || std::string_view(" -_.,!?'").find(c) != std::string_view::npos);
}

// Drops what is not allowed, cuts, then trims: "  Pond #2 " becomes "Pond 2". Leading blanks count
// towards the limit, as the cut comes before the trim.
std::optional<std::string> LevelLibrary::PlainName(std::string_view title) {
  std::string out;
  for (char c : title) {
    if (IsNameCharacter(c)) out.push_back(c);
    if (out.size() == kMaxTitle) break;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  while (!out.empty() && out.front() == ' ') out.erase(out.begin());
  if (std::none_of(out.begin(), out.end(),
                   [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
    return std::nullopt;
  return out;
}

std::string LevelLibrary::CleanTitle(std::string_view title) {
  return PlainName(title).value_or("My level");
}

fs::path LevelLibrary::SceneFile(const std::string& id) const { return folder_ / (id + ".json"); }
fs::path LevelLibrary::ProofFile(const std::string& id) const { return folder_ / (id + ".replay"); }

// Tries base, base-2, base-3 and so on until no scene file has that name, so a new level does not
// overwrite an old one. The base is 'u' and eight hex digits, which satisfies IsLevelId.
std::string LevelLibrary::FreshId(const std::string& seed) const {
  char buf[16];
  std::snprintf(buf, sizeof buf, "u%08x", Fnv(seed));
  const std::string base = buf;
  std::error_code ec;
  for (int n = 1;; ++n) {
    const std::string id = n == 1 ? base : base + "-" + std::to_string(n);
    if (!fs::exists(SceneFile(id), ec)) return id;
  }
}

bool LevelLibrary::Write(const std::string& id, const SharedLevel& level, const Entry& entry,
                         std::string& error) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  nlohmann::json scene = level.scene;
  scene.erase("generatedBy");
  scene["name"] = id;  // the scene's own name never picks another level's progress
  scene[kEntry] = {{"title", entry.title}, {"dogs", level.dogs}, {"proven", entry.proven}};
  // Proof first, scene last: List looks for .json files, so when a new level fails between the
  // two, a stray proof is left but no listed level.
  if (!WriteText(ProofFile(id), level.proof) || !WriteText(SceneFile(id), scene.dump(1))) {
    error = "cannot write the level into " + folder_.string();
    return false;
  }
  engine::host::PersistData();  // the browser keeps its files only when told
  return true;
}

std::optional<std::string> LevelLibrary::Add(const SharedLevel& level, const std::string& title,
                                             bool proven, std::string& error) {
  // The id comes from the content, so adding the same scene and proof again gives the same base
  // and a numbered suffix.
  const std::string id = FreshId(level.scene.dump() + level.proof);
  Entry entry{id, CleanTitle(title), proven};
  if (!Write(id, level, entry, error)) return std::nullopt;
  return id;
}

std::vector<LevelLibrary::Entry> LevelLibrary::List() const {
  std::vector<Entry> out;
  std::error_code ec;
  // The error code takes the place of exceptions: with no folder yet the loop does not run and the
  // list is empty.
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (p.extension() != ".json" || !IsLevelId(p.stem().string())) continue;
    SharedLevel level;
    Entry entry;
    std::string error;
    if (Load(p.stem().string(), level, entry, error)) out.push_back(entry);
  }
  // Directory order is unspecified; sorting by id keeps the list steady between calls.
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
  return out;
}

std::optional<std::string> LevelLibrary::Find(const SharedLevel& level) const {
  // Canonical text leaves out the name, and the proof is not compared, so the same level with
  // another proof still matches.
  const std::string wanted = ShareCode::CanonicalScene(level.scene);
  for (const Entry& entry : List()) {
    SharedLevel saved;
    Entry read;
    std::string error;
    if (Load(entry.id, saved, read, error) && saved.dogs == level.dogs &&
        ShareCode::CanonicalScene(saved.scene) == wanted)
      return entry.id;
  }
  return std::nullopt;
}

// `level` and `entry` are set at the very end, so a failed load leaves both as they were.
bool LevelLibrary::Load(const std::string& id, SharedLevel& level, Entry& entry,
                        std::string& error) const {
  if (!IsLevelId(id)) {
    error = "no level of yours is called \"" + engine::Excerpt(id) + "\"";
    return false;
  }
  std::string sceneText, proof;
  if (!ReadText(SceneFile(id), sceneText)) {
    error = "no level of yours is called \"" + id + "\"";
    return false;
  }
  nlohmann::json scene;
  try {
    scene = nlohmann::json::parse(sceneText);
  } catch (const nlohmann::json::exception&) {
    error = SceneFile(id).string() + " is not readable";
    return false;
  }
  if (!scene.is_object() || !scene.contains(kEntry) || !scene[kEntry].is_object()) {
    error = SceneFile(id).string() + " is not one of your levels";
    return false;
  }
  // A copy, since the entry is erased from `scene` on the next line and a reference would dangle.
  const nlohmann::json info = scene[kEntry];
  scene.erase(kEntry);
  scene.erase("name");
  SharedLevel read;
  read.scene = std::move(scene);
  // Fetched as JSON and checked by hand, because value() with an integer default throws on a
  // string. A count of -1, 1001 or "3" becomes 0.
  const auto dogs = info.value("dogs", nlohmann::json(0));
  read.dogs = dogs.is_number_integer() && dogs.get<int64_t>() >= 0 && dogs.get<int64_t>() <= 1000
                  ? static_cast<int32_t>(dogs.get<int64_t>())
                  : 0;
  ReadText(ProofFile(id), read.proof);  // a level not yet won has none
  const auto title = info.value("title", nlohmann::json(""));
  const auto proven = info.value("proven", nlohmann::json(false));
  // A proven mark counts only with a proof beside it.
  entry = Entry{id, CleanTitle(title.is_string() ? title.get<std::string>() : ""),
                proven.is_boolean() && proven.get<bool>() && !read.proof.empty()};
  level = std::move(read);
  return true;
}

bool LevelLibrary::Rename(const std::string& id, const std::string& title, std::string& error) {
  SharedLevel level;
  Entry entry;
  if (!Load(id, level, entry, error)) return false;
  entry.title = CleanTitle(title);
  return Write(id, level, entry, error);
}

std::optional<std::string> LevelLibrary::Copy(const std::string& id, std::string& error) {
  SharedLevel level;
  Entry entry;
  if (!Load(id, level, entry, error)) return std::nullopt;
  // Seeded with the source id, so a second copy of the same level meets the first one's name and
  // gets "-2".
  const std::string copy = FreshId(id + "/copy");
  entry.id = copy;
  // The cut to kMaxTitle applies again, so a long title can lose part or all of " copy".
  entry.title = CleanTitle(entry.title + " copy");
  if (!Write(copy, level, entry, error)) return std::nullopt;
  return copy;
}

bool LevelLibrary::Remove(const std::string& id, std::string& error) {
  std::error_code ec;
  // The scene file alone decides, so a level without a proof can be removed too.
  if (!IsLevelId(id) || !fs::exists(SceneFile(id), ec)) {
    error = "no level of yours is called \"" + engine::Excerpt(id) + "\"";
    return false;
  }
  fs::remove(SceneFile(id), ec);
  fs::remove(ProofFile(id), ec);
  engine::host::PersistData();
  return true;
}

}  // namespace game
