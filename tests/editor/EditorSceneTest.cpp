// The editor scene as a player uses it: the committed replay builds a level from an empty page
// with the palette and the handles, the rules mark a crate dropped into a block and the Undo
// button takes it back; test play is won with one stroke, back returns to the same layout, and
// the level is saved proven. Its share code then plays to a win headless.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/ReplaySource.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"
#include "game/editor/EditorSession.h"
#include "game/editor/LevelEditor.h"
#include "game/level/GameManager.h"
#include "game/share/LevelLibrary.h"
#include "game/share/ProofRun.h"
#include "game/share/ShareCode.h"
#include "game/ui/LevelCaption.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/FindObject.h"
#include "tests/support/QuietLog.h"
#include "tests/support/TempDir.h"

namespace {

TEST(EditorScene, TheCommittedReplayBuildsALevelFromAnEmptyPage) {
  testsupport::QuietLog quiet;
  const auto data = testsupport::FreshTempDir("editor");
  ASSERT_FALSE(data.empty());
  engine::EngineConfig config;
  config.dataDir = data;
  testsupport::ContentEngine engine(config);
  engine.Open("Editor");
  auto* editor = engine.FindObjectOfType<game::LevelEditor>();
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor->model(), nullptr);
  ASSERT_TRUE(editor->Message);
  EXPECT_EQ(editor->Message->text, "A water level needs a tap");

  engine.PlayReplay(
      engine::ReplaySource::FromFile(std::string(INKFALL_TEST_DIR) + "/editor/build_level.replay"));
  bool marked = false, tested = false;
  for (int f = 0; f < 1000; ++f) {
    engine.Frame(testsupport::ContentEngine::kFrame);
    if (engine.activeSceneName() == "Editor") {
      editor = engine.FindObjectOfType<game::LevelEditor>();
      marked = marked || editor->Message->text == "Crate: inside another piece";
    } else {
      tested = tested || engine.activeSceneName() == "EditorTest";
    }
  }
  EXPECT_TRUE(marked);
  EXPECT_TRUE(tested);
  ASSERT_EQ(engine.activeSceneName(), "Editor");
  editor = engine.FindObjectOfType<game::LevelEditor>();
  ASSERT_NE(editor, nullptr);

  // Back from test play on the layout as built: the crate undone.
  const auto& pieces = editor->model()->pieces();
  ASSERT_EQ(pieces.size(), 6u);
  const char* kinds[] = {"zone", "tap", "block", "plank", "block", "glass"};
  for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(pieces[i].piece, kinds[i]);
  EXPECT_LT(glm::distance(pieces[0].size, {10.8f, 15.6f}), 1e-4f);  // resized by its handle
  EXPECT_LT(glm::distance(pieces[4].size, {0.6f, 1.8f}), 1e-4f);
  EXPECT_LT(glm::distance(pieces[1].position, {-2.6f, 2.8f}), 1e-4f);  // dropped on the grid
  EXPECT_TRUE(editor->model()->Problems().empty());
  EXPECT_EQ(editor->Message->text.rfind("Saved to My levels as ", 0), 0u) << editor->Message->text;

  // Saved proven; its code decodes and its proof wins it in an engine of its own.
  game::LevelLibrary library(data);
  const auto saved = library.List();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_TRUE(saved[0].proven);
  game::SharedLevel level;
  game::LevelLibrary::Entry entry;
  std::string error;
  ASSERT_TRUE(library.Load(saved[0].id, level, entry, error)) << error;
  const game::ShareCode codes(INKFALL_CONTENT_DIR);
  game::SharedLevel shared;
  ASSERT_TRUE(codes.Decode(codes.Encode(level), shared, error)) << error;
  const auto run = game::ProofRun::Play(INKFALL_CONTENT_DIR, shared);
  EXPECT_TRUE(run.loaded) << run.error;
  EXPECT_TRUE(run.won);
  EXPECT_EQ(run.stars, 3);
  std::filesystem::remove_all(data);
}

std::string Caption(testsupport::ContentEngine& engine) {
  const auto* caption = engine.FindObjectOfType<game::LevelCaption>();
  const auto* text = caption ? caption->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : "(no caption)";
}

// Test play restarts like any level (the restart button, lost water), its caption reads the
// level's name, and leaving it by any way opens the editor on the layout as it was.
TEST(EditorScene, TestPlayRestartsAndReturnsToTheSameLayout) {
  testsupport::QuietLog quiet;
  testsupport::ContentEngine engine;
  engine.Open("Editor");
  auto* editor = engine.FindObjectOfType<game::LevelEditor>();
  ASSERT_NE(editor, nullptr);
  auto& model = *editor->model();
  model.SetSnap(false);
  model.Place("zone", {0, -0.8f});
  model.Place("tap", {-2.6f, 2.8f});
  model.Place("glass", {2, -3});
  const auto layout = model.Save();

  game::EditorSession::Of(engine).title = "Long slide";
  editor->TestPlay();
  engine.Frame(testsupport::ContentEngine::kFrame);
  ASSERT_EQ(engine.activeSceneName(), "EditorTest");
  engine.Frame(testsupport::ContentEngine::kFrame);
  EXPECT_EQ(Caption(engine), "Long slide");
  const auto* first = engine.FindObjectOfType<game::GameManager>();
  ASSERT_NE(first, nullptr);
  const engine::Handle<const game::GameManager> watched(first);
  ASSERT_TRUE(engine.LoadScene("EditorTest"));
  engine.Frame(testsupport::ContentEngine::kFrame);
  EXPECT_EQ(engine.activeSceneName(), "EditorTest");
  EXPECT_FALSE(watched);  // a fresh level
  engine.Frame(testsupport::ContentEngine::kFrame);
  EXPECT_EQ(Caption(engine), "Long slide");
  EXPECT_NE(engine.FindObjectOfType<game::GameManager>(), nullptr);

  engine.LoadScene("LevelMenu");
  engine.Seconds(0.1f);
  ASSERT_EQ(engine.activeSceneName(), "Editor");
  editor = engine.FindObjectOfType<game::LevelEditor>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->model()->Save(), layout);
  EXPECT_EQ(editor->Message->text, "Not won yet: test it again");
}

// A dog level in test play is won by the dogs placed in it (it has no level number).
TEST(EditorScene, DogLevelTestPlayCarriesItsDogCount) {
  testsupport::QuietLog quiet;
  testsupport::ContentEngine engine;
  engine.Open("Editor");
  auto* editor = engine.FindObjectOfType<game::LevelEditor>();
  ASSERT_NE(editor, nullptr);
  auto& model = *editor->model();
  model.SetSnap(false);
  model.SetDogLevel(true);
  model.Place("zone", {0, -0.8f});
  model.Place("dog", {-2, -4});
  model.Place("dog", {2, -4});
  ASSERT_TRUE(model.Problems().empty()) << model.Problems().front().message;

  editor->TestPlay();
  engine.Frame(testsupport::ContentEngine::kFrame);
  ASSERT_EQ(engine.activeSceneName(), "EditorTest");
  auto* controller = engine.FindObjectOfType<game::GameManager>();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->DogsNeeded(), 2);
}

// Moving pieces stand at their start while the level is built and move in test play; the
// conveyor to the right scrolls its own arrows (its material is there).
TEST(EditorScene, MovingPiecesMoveOnlyInTestPlay) {
  testsupport::QuietLog quiet;
  testsupport::ContentEngine engine;
  engine.Open("Editor");
  auto* editor = engine.FindObjectOfType<game::LevelEditor>();
  ASSERT_NE(editor, nullptr);
  auto& model = *editor->model();
  model.SetSnap(false);
  model.Place("zone", {0, -0.8f});
  model.Place("tap", {-2.6f, 2.8f});
  model.Place("glass", {2, -3});
  model.Place("slider", {0, -6});
  model.Place("swing", {0, 4});
  model.Place("conveyorright", {-2.5f, -1});
  editor->Rebuild();
  const auto placed = [&](const std::string& name, const std::string& parent) {
    return testsupport::FindObject(engine, [&](const engine::GameObject& o) {
      return o.name() == name && o.parent() && o.parent()->name() == parent;
    });
  };
  struct Pose {
    glm::vec3 position, angles;
    bool operator==(const Pose&) const = default;
  };
  const auto pose = [](engine::GameObject* o) {
    return o ? Pose{o->transform().position(), o->transform().eulerAngles()} : Pose{};
  };
  for (const char* name : {"Slider", "Swing"}) {
    SCOPED_TRACE(name);
    auto* shown = placed(name, "EditedLevel");
    ASSERT_NE(shown, nullptr);
    const Pose before = pose(shown);
    engine.Seconds(1);
    EXPECT_EQ(pose(placed(name, "EditedLevel")), before);
  }

  ASSERT_TRUE(model.Problems().empty()) << model.Problems().front().message;
  editor->TestPlay();
  engine.Seconds(0.1f);
  ASSERT_EQ(engine.activeSceneName(), "EditorTest");
  // The level's holder takes the scene's name.
  for (const char* name : {"Slider", "Swing"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(placed(name, "EditorTest"), nullptr);
    const Pose before = pose(placed(name, "EditorTest"));
    engine.Seconds(0.5f);
    EXPECT_FALSE(pose(placed(name, "EditorTest")) == before);
  }
  auto* conveyor = placed("Conveyor", "EditorTest");
  ASSERT_NE(conveyor, nullptr);
  EXPECT_EQ(conveyor->tag(), "RightMovingArrows");
  auto* strip = conveyor->GetComponent<engine::LineRenderer>();
  ASSERT_TRUE(strip && strip->sharedMaterial && strip->sharedMaterial->mainTexture);
  EXPECT_LT(strip->sharedMaterial->mainTextureOffset.x, 0);  // the arrows run right
}

// The hint's palette cell turns the next stroke over the level into the level's hint (the
// stroke selects and moves nothing); its cell then a tap clears it; Undo brings it back.
TEST(EditorScene, TheHintCellDrawsTheNextStrokeAsTheHint) {
  testsupport::QuietLog quiet;
  testsupport::ContentEngine engine;
  engine.Open("Editor");
  auto* editor = engine.FindObjectOfType<game::LevelEditor>();
  ASSERT_NE(editor, nullptr);
  auto& model = *editor->model();
  model.Place("block", {0, 0});
  model.Select(std::nullopt);
  game::EditorPalette palette(INKFALL_CONTENT_DIR);
  int cell = -1;
  for (size_t i = 0; i < palette.pieces().size(); ++i)
    if (palette.pieces()[i].role == game::EditorPalette::Role::Hint) cell = static_cast<int>(i);
  ASSERT_GE(cell, 0);
  const auto tap = [&](glm::vec2 at) {
    engine.Down(at);
    engine.Up();
  };

  tap(editor->CellCentre(cell));
  EXPECT_TRUE(editor->drawingHint());
  engine.Down({-3, 0});  // through the block: still the hint
  for (float x = -2.5f; x <= 3; x += 0.5f) engine.Move({x, 0.2f * x});
  engine.Up();
  EXPECT_FALSE(editor->drawingHint());
  EXPECT_EQ(model.hint().size(), 11u);
  EXPECT_EQ(model.pieces()[0].position, glm::vec2(0, 0));
  EXPECT_EQ(editor->Message->text, "Hint drawn");

  tap(editor->CellCentre(cell));
  tap({1, 1});
  EXPECT_TRUE(model.hint().empty());
  EXPECT_EQ(editor->Message->text, "Hint cleared");
  editor->Undo();
  EXPECT_EQ(model.hint().size(), 11u);
}

// Two fingers on touch: the piece the first finger took (or the one selected) follows their
// middle, their turn and their spread, as one edit made when a finger lifts; a piece of fixed
// size keeps it, and two fingers with nothing under or selected change nothing.
TEST(EditorScene, TwoFingersMoveTurnAndResizeAPiece) {
  testsupport::QuietLog quiet;
  struct Case {
    const char* what;
    const char* piece;
    bool selectFirst;  // the first finger lands beside the piece, which was selected before
    glm::vec2 a0, b0, a, b;
    glm::vec2 position;
    float rotation;
    glm::vec2 size;
  };
  const std::vector<Case> cases = {
      {"move", "block", false, {0, 0}, {1, 0}, {1, 0.4f}, {2, 0.4f}, {1, 0.4f}, 0, {1.6f, 1}},
      {"turn a quarter",
       "block",
       false,
       {0, 0},
       {1, 0},
       {0.5f, -0.5f},
       {0.5f, 0.5f},
       {0, 0},
       90,
       {1.6f, 1}},
      {"spread to twice",
       "block",
       false,
       {0, 0},
       {1, 0},
       {-0.5f, 0},
       {1.5f, 0},
       {0, 0},
       0,
       {3.2f, 2}},
      {"a tap keeps its size",
       "tap",
       false,
       {0, 0},
       {1, 0},
       {-0.5f, 0},
       {1.5f, 0},
       {0, 0},
       0,
       {0.9f, 0.9f}},
      {"the selected piece, fingers beside it",
       "block",
       true,
       {-2, 3},
       {2, 3},
       {-1, 3},
       {3, 3},
       {1, 0},
       0,
       {1.6f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::ContentEngine engine;
    engine.Open("Editor");
    auto* editor = engine.FindObjectOfType<game::LevelEditor>();
    ASSERT_NE(editor, nullptr);
    auto& model = *editor->model();
    const auto placed = model.Place(c.piece, {0, 0});
    ASSERT_TRUE(placed);
    const auto before = model.pieces();
    if (!c.selectFirst) model.Select(std::nullopt);
    const auto touch = [&](engine::InputEvent::Kind kind, glm::vec2 at, int finger) {
      engine::InputEvent e{kind};
      e.position = testsupport::ContentEngine::ScreenOf(at);
      e.finger = finger;
      engine.pointer().next.push_back(e);
    };
    touch(engine::InputEvent::Kind::Down, c.a0, 0);
    engine.Frame(testsupport::ContentEngine::kFrame);
    touch(engine::InputEvent::Kind::Down, c.b0, 1);
    engine.Frame(testsupport::ContentEngine::kFrame);
    for (int step = 1; step <= 4; ++step) {
      const float t = static_cast<float>(step) / 4;
      touch(engine::InputEvent::Kind::Move, glm::mix(c.a0, c.a, t), 0);
      touch(engine::InputEvent::Kind::Move, glm::mix(c.b0, c.b, t), 1);
      engine.Frame(testsupport::ContentEngine::kFrame);
    }
    touch(engine::InputEvent::Kind::Up, c.b, 1);
    engine.Frame(testsupport::ContentEngine::kFrame);
    touch(engine::InputEvent::Kind::Up, c.a, 0);
    engine.Frame(testsupport::ContentEngine::kFrame);

    ASSERT_EQ(model.pieces().size(), 1u);
    const auto& p = model.pieces()[0];
    EXPECT_NEAR(p.position.x, c.position.x, 1e-4f);
    EXPECT_NEAR(p.position.y, c.position.y, 1e-4f);
    EXPECT_NEAR(p.rotation, c.rotation, 1e-3f);
    EXPECT_NEAR(p.size.x, c.size.x, 1e-4f);
    EXPECT_NEAR(p.size.y, c.size.y, 1e-4f);
    EXPECT_EQ(model.selected(), 0);
    // One edit: one undo takes all of it back.
    if (!(model.pieces() == before)) {
      EXPECT_TRUE(model.Undo());
      EXPECT_EQ(model.pieces(), before);
    }
  }

  // Nothing under the fingers and nothing selected: nothing changes.
  testsupport::ContentEngine engine;
  engine.Open("Editor");
  auto* editor = engine.FindObjectOfType<game::LevelEditor>();
  ASSERT_NE(editor, nullptr);
  editor->model()->Place("block", {0, 0});
  editor->model()->Select(std::nullopt);
  const auto before = editor->model()->pieces();
  engine::InputEvent down{engine::InputEvent::Kind::Down}, second = down,
                                                           up{engine::InputEvent::Kind::Up};
  down.position = testsupport::ContentEngine::ScreenOf({3, 3});
  second.position = testsupport::ContentEngine::ScreenOf({4, 3});
  second.finger = 1;
  engine.pointer().next = {down};
  engine.Frame(testsupport::ContentEngine::kFrame);
  engine.pointer().next = {second};
  engine.Frame(testsupport::ContentEngine::kFrame);
  second.kind = engine::InputEvent::Kind::Move;
  second.position = testsupport::ContentEngine::ScreenOf({5, 4});
  engine.pointer().next = {second};
  engine.Frame(testsupport::ContentEngine::kFrame);
  engine.pointer().next = {up};
  engine.Frame(testsupport::ContentEngine::kFrame);
  EXPECT_EQ(editor->model()->pieces(), before);
}

}  // namespace
