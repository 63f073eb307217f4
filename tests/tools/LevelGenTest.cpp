// The generators write shipped files: the level scenes, solutions and build order
// (tools/levelgen), the menu scenes and their templates (tools/menugen) and the first-visit
// replay (tools/flowgen). Run each into a fresh folder and every file it writes must be the
// shipped one, byte for byte, so a generator and its output cannot drift apart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TempDir.h"
#include "tests/support/WebSkip.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(Generators, WriteExactlyTheShippedFiles) {
  INKFALL_SKIP_UNDER_NODE("runs the generators as child processes");
  const struct {
    const char* tool;
    fs::path shipped;  // the folder the tool writes by default
    const char* mustWrite;
  } cases[] = {
      {"levelgen", INKFALL_CONTENT_DIR, "build.json"},
      {"menugen", INKFALL_CONTENT_DIR, "scenes/LevelMenu.json"},
      {"flowgen", fs::path(INKFALL_TEST_DIR) / "smoke", "new_player.replay"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tool);
    const fs::path out = testsupport::FreshTempDir(c.tool);
    ASSERT_FALSE(out.empty());
    const fs::path gen = fs::path(INKFALL_TEST_DIR) / ".." / "tools" / c.tool / "gen.py";
    const std::string cmd = "python3 '" + gen.string() + "' --out '" + out.string() + "' > '" +
                            (out / "gen.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(out / "gen.log");

    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
      if (!entry.is_regular_file() || entry.path().filename() == "gen.log") continue;
      const fs::path rel = fs::relative(entry.path(), out);
      ++compared;
      ASSERT_TRUE(fs::exists(c.shipped / rel))
          << "the generator writes " << rel << ", which is not shipped: run tools/" << c.tool
          << "/gen.py";
      EXPECT_TRUE(ReadAll(entry.path()) == ReadAll(c.shipped / rel))
          << (c.shipped / rel).string() << " differs from what tools/" << c.tool
          << "/gen.py writes";
    }
    EXPECT_GT(compared, 0) << "the generator wrote nothing";
    EXPECT_TRUE(fs::exists(out / c.mustWrite));
    fs::remove_all(out);
  }
}

}  // namespace
