// The editor scene as a player uses it: the committed replay builds a level from an empty page
// with the palette and the handles, the rules mark a crate dropped into a block, the Undo
// button takes it back, and the level built plays.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/ReplaySource.h"
#include "engine/ui/Text.h"
#include "game/editor/LevelEditor.h"
#include "game/share/ProofRun.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/QuietLog.h"

namespace {

TEST(EditorScene, TheCommittedReplayBuildsALevelFromAnEmptyPage) {
  testsupport::QuietLog quiet;
  testsupport::ContentEngine engine;
  engine.Open("Editor");
  auto* editor = engine.FindObjectOfType<game::LevelEditor>();
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor->model(), nullptr);
  ASSERT_TRUE(editor->Message);
  EXPECT_EQ(editor->Message->text, "A water level needs a tap");

  engine.PlayReplay(engine::ReplaySource::FromFile(std::string(INKFALL_TEST_DIR) +
                                                   "/editor/build_level.replay"));
  bool marked = false;
  for (int f = 0; f < 200; ++f) {
    engine.Frame(testsupport::ContentEngine::kFrame);
    marked = marked || editor->Message->text == "Crate: inside another piece";
  }
  EXPECT_TRUE(marked);

  const auto& pieces = editor->model()->pieces();
  ASSERT_EQ(pieces.size(), 5u);  // the crate was undone
  const char* kinds[] = {"zone", "tap", "block", "plank", "glass"};
  for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(pieces[i].piece, kinds[i]);
  EXPECT_LT(glm::distance(pieces[0].size, {10.8f, 15.6f}), 1e-4f);  // resized by its handle
  EXPECT_EQ(pieces[2].rotation, 45.0f);  // turned by its handle, in 15 degree steps
  EXPECT_LT(glm::distance(pieces[1].position, {-2.6f, 2.8f}), 1e-4f);  // dropped on the grid
  EXPECT_TRUE(editor->model()->Problems().empty());
  EXPECT_EQ(editor->Message->text, "Ready: save it to My levels");

  // The level loads as any level does: its pieces, HUD and controller.
  game::SharedLevel level;
  level.scene = editor->model()->Scene();
  level.proof = "inkfall-replay 1\n";
  const auto run = game::ProofRun::Play(INKFALL_CONTENT_DIR, level);
  EXPECT_TRUE(run.loaded) << run.error;
}

}  // namespace
