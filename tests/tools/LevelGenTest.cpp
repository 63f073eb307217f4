// The level generator writes the shipped level scenes, solutions and build order: run it into a
// fresh folder and every file it writes must be the one in content/, byte for byte, so the
// generator and the content cannot drift apart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(LevelGen, WritesExactlyTheShippedContent) {
  const fs::path out =
      fs::temp_directory_path() / ("inkfall-levelgen-" + std::to_string(::getpid()));
  fs::remove_all(out);
  fs::create_directories(out);
  const fs::path gen = fs::path(INKFALL_TEST_DIR) / ".." / "tools" / "levelgen" / "gen.py";
  const std::string cmd = "python3 '" + gen.string() + "' --out '" + out.string() + "' > '" +
                          (out / "gen.log").string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(out / "gen.log");

  const fs::path content = INKFALL_CONTENT_DIR;
  int compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    if (!entry.is_regular_file() || entry.path().filename() == "gen.log") continue;
    const fs::path rel = fs::relative(entry.path(), out);
    ++compared;
    ASSERT_TRUE(fs::exists(content / rel))
        << "the generator writes " << rel << ", which content/ lacks: run tools/levelgen/gen.py";
    EXPECT_TRUE(ReadAll(entry.path()) == ReadAll(content / rel))
        << "content/" << rel.string() << " differs from what tools/levelgen/gen.py writes";
  }
  EXPECT_GT(compared, 2) << "the generator wrote nothing";
  EXPECT_TRUE(fs::exists(out / "build.json"));
  fs::remove_all(out);
}

}  // namespace
