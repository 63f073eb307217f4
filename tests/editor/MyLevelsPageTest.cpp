// The My levels page: a row per saved level; copy and delete act on the row's level; play
// runs it as a level, its stars stored under its own key (the shipped level's untouched), and
// leaving it returns to the page with the stars shown.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/ReplaySource.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/core/Vocabulary.h"
#include "game/editor/MyLevelRow.h"
#include "game/share/LevelLibrary.h"
#include "game/share/ShippedLevel.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/QuietLog.h"
#include "tests/support/TempDir.h"

namespace {

std::vector<game::MyLevelRow*> Rows(testsupport::ContentEngine& engine) {
  return engine.FindObjectsOfType<game::MyLevelRow>();
}

// A replay's frames moved to start at `first`: replays count the run's frames.
std::string StartingAt(const std::string& replay, int64_t first) {
  std::istringstream in(replay);
  std::ostringstream out;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) {
      const size_t space = line.find(' ');
      line = std::to_string(std::stoll(line.substr(0, space)) + first) + line.substr(space);
    }
    out << line << "\n";
  }
  return out.str();
}

TEST(MyLevelsPage, ListsCopiesDeletesAndPlaysTheLevels) {
  testsupport::QuietLog quiet;
  const auto data = testsupport::FreshTempDir("mylevels");
  ASSERT_FALSE(data.empty());
  game::SharedLevel level;
  std::string error;
  ASSERT_TRUE(game::ShippedLevel::Read(INKFALL_CONTENT_DIR, "1", level, error)) << error;
  const auto id = game::LevelLibrary(data).Add(level, "First", true, error);
  ASSERT_TRUE(id) << error;

  engine::EngineConfig config;
  config.dataDir = data;
  testsupport::ContentEngine engine(config);
  engine.Open("MyLevels");
  ASSERT_EQ(Rows(engine).size(), 1u);
  EXPECT_EQ(Rows(engine)[0]->Title->text, "First");

  Rows(engine)[0]->Copy();
  engine.Seconds(0.05f);
  ASSERT_EQ(Rows(engine).size(), 2u);
  for (auto* row : Rows(engine))
    if (row->levelId != *id) row->Delete();
  engine.Seconds(0.05f);
  ASSERT_EQ(Rows(engine).size(), 1u);
  EXPECT_EQ(Rows(engine)[0]->levelId, *id);

  Rows(engine)[0]->Play();
  engine.Seconds(0.05f);
  ASSERT_EQ(engine.activeSceneName(), *id);
  engine.PlayReplay(engine::ReplaySource::FromText(
      StartingAt(level.proof, engine.time().frameCount), "the first level's solution"));
  for (int f = 0; f < 60 * 40 && engine.store().GetInt(game::Keys::MyLevelStars(*id)) == 0; ++f)
    engine.Frame(testsupport::ContentEngine::kFrame);
  EXPECT_EQ(engine.store().GetInt(game::Keys::MyLevelStars(*id)), 3);
  EXPECT_EQ(engine.store().GetInt(game::Keys::Stars(1)), 0);

  engine.LoadScene("LevelMenu");
  engine.Seconds(0.1f);
  ASSERT_EQ(engine.activeSceneName(), "MyLevels");
  ASSERT_EQ(Rows(engine).size(), 1u);
  EXPECT_EQ(Rows(engine)[0]->Stars->text, "***");
  std::filesystem::remove_all(data);
}

}  // namespace
