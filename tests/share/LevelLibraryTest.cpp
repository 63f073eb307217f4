// The player's own levels in the data dir: added, listed, renamed, copied and removed, with ids
// and titles that never name a file outside the folder, and shipped progress left alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/share/LevelLibrary.h"
#include "game/share/ShippedLevel.h"
#include "tests/support/PackLevels.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
// Each case saves a shipped level through a LevelLibrary rooted in a fresh folder, then checks the
// result both through the library's own calls and in the files it leaves. The fixture supplies the
// folder and one two-dog level with its proof, which the cases only read. Some cases delete or
// write files behind the library's back, to show that what it reports follows from what is on
// disk.
const fs::path kContent = INKFALL_CONTENT_DIR;

class LevelLibraryTest : public ::testing::Test {
 protected:
  // A fatal assertion here makes gtest skip the test body, so the cases can rely on a filled level
  // and an existing folder.
  void SetUp() override {
    dir = testsupport::FreshTempDir("levels");
    ASSERT_FALSE(dir.empty());
    std::string error;
    const std::string twoDogs = testsupport::FirstDogLevel(2);
    ASSERT_FALSE(twoDogs.empty());
    ASSERT_TRUE(game::ShippedLevel::Read(kContent, twoDogs, level, error)) << error;
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  game::SharedLevel level;
  std::string error;
};

TEST_F(LevelLibraryTest, AddListRenameCopyRemove) {
  game::LevelLibrary library(dir);
  EXPECT_TRUE(library.List().empty());
  const auto id = library.Add(level, "Two dogs", true, error);
  ASSERT_TRUE(id) << error;
  EXPECT_TRUE(game::LevelLibrary::IsLevelId(*id));

  game::SharedLevel read;
  game::LevelLibrary::Entry entry;
  ASSERT_TRUE(library.Load(*id, read, entry, error)) << error;
  EXPECT_EQ(entry.title, "Two dogs");
  EXPECT_TRUE(entry.proven);
  EXPECT_EQ(read.dogs, 2);
  EXPECT_EQ(read.proof, level.proof);
  // Neither key comes back from Load, although the stored file does carry a name: its id. The
  // comparison therefore drops both from the shipped scene first.
  nlohmann::json expected = level.scene;
  expected.erase("generatedBy");
  expected.erase("name");
  EXPECT_EQ(read.scene, expected);
  // The file is a scene the game can open, under its own name rather than the level's number.
  const auto onDisk = nlohmann::json::parse(std::ifstream(library.folder() / (*id + ".json")));
  EXPECT_EQ(onDisk["name"], *id);

  // The outer spaces and the slashes go while the dots stay, which leaves "Dogs....x". The check
  // below matches only the start of each title, so the copy may add something to its own.
  ASSERT_TRUE(library.Rename(*id, "  Dogs/../../x  ", error)) << error;
  const auto copy = library.Copy(*id, error);
  ASSERT_TRUE(copy) << error;
  EXPECT_NE(*copy, *id);
  auto all = library.List();
  ASSERT_EQ(all.size(), 2u);
  for (const auto& e : all) EXPECT_EQ(e.title.rfind("Dogs....x", 0), 0u) << e.title;

  ASSERT_TRUE(library.Remove(*id, error)) << error;
  all = library.List();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].id, *copy);
  // The first Remove took both the scene and its replay, so a second one finds nothing and reports
  // failure.
  EXPECT_FALSE(library.Remove(*id, error));
  EXPECT_FALSE(fs::exists(library.folder() / (*id + ".replay")));
}

TEST_F(LevelLibraryTest, OnlyItsOwnIdsNameFiles) {
  // Something the player or a file could hold where an id is expected.
  for (const char* id : {"", "../progress", "u1/../../x", "/etc/passwd", "U1", "1", "u1.json",
                         "u 1", "uuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuu"}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(game::LevelLibrary::IsLevelId(id));
    game::LevelLibrary library(dir);
    game::SharedLevel read;
    game::LevelLibrary::Entry entry;
    EXPECT_FALSE(library.Load(id, read, entry, error));
    EXPECT_FALSE(library.Remove(id, error));
    EXPECT_FALSE(library.Rename(id, "x", error));
  }
  // Made by hand, since no level was added in this test. List has to skip a file that parses but
  // is no level as well as one that does not parse.
  fs::create_directories(dir / "levels");
  std::ofstream(dir / "levels" / "u1.json") << R"({"objects": []})";  // no level entry
  std::ofstream(dir / "levels" / "u2.json") << "{broken";
  EXPECT_TRUE(game::LevelLibrary(dir).List().empty());
}

TEST_F(LevelLibraryTest, ALevelMarkedProvenWithoutItsProofIsNot) {
  game::LevelLibrary library(dir);
  const auto id = library.Add(level, "", true, error);
  ASSERT_TRUE(id) << error;
  // The level was saved as proven, but that holds only while its replay file exists. Losing it
  // does not stop Load, and the empty title has become the default one.
  fs::remove(library.folder() / (*id + ".replay"));
  game::SharedLevel read;
  game::LevelLibrary::Entry entry;
  ASSERT_TRUE(library.Load(*id, read, entry, error)) << error;
  EXPECT_FALSE(entry.proven);
  EXPECT_EQ(entry.title, "My level");
}

}  // namespace
