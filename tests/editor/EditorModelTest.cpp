// The editor's level model: each edit as a player makes it (place, move, rotate, resize,
// delete, undo and redo, on and off the grid), the live rules with the piece at fault, and a
// level built piece by piece that plays like a shipped one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/core/Vocabulary.h"
#include "game/editor/EditorModel.h"
#include "game/share/ProofRun.h"
#include "game/share/ShippedLevel.h"
#include "tests/support/PackLevels.h"
#include "tests/support/QuietLog.h"

namespace {

bool Near(glm::vec2 a, glm::vec2 b) { return glm::length(a - b) < 1e-5f; }

const std::filesystem::path kContent = INKFALL_CONTENT_DIR;
using game::EditorModel;

class EditorModelTest : public ::testing::Test {
 protected:
  game::EditorPalette palette{kContent};
  EditorModel model{palette};
};

TEST_F(EditorModelTest, EditsApplyUndoAndRedo) {
  ASSERT_EQ(model.Place("block", {1.03f, -2.11f}), 0);
  EXPECT_EQ(model.pieces()[0].position, glm::vec2(1.0f, -2.2f));  // on the grid
  EXPECT_EQ(model.selected(), 0);

  struct Step {
    const char* what;
    std::function<bool(EditorModel&)> edit;
    bool applies;
    std::function<bool(const EditorModel::Placed&)> after;
  };
  const std::vector<Step> steps = {
      {"move",
       [](EditorModel& m) {
         return m.Move(0, {-0.51f, 0.49f});
       },
       true,
       [](const EditorModel::Placed& p) {
         return Near(p.position, {-0.6f, 0.4f});
       }},
      {"move to where it is",
       [](EditorModel& m) {
         return m.Move(0, {-0.6f, 0.4f});
       },
       false, nullptr},
      {"rotate snaps to 15 degrees", [](EditorModel& m) { return m.Rotate(0, 37); }, true,
       [](const EditorModel::Placed& p) { return p.rotation == 30.0f; }},
      {"rotate past a turn", [](EditorModel& m) { return m.Rotate(0, 390); }, false, nullptr},
      {"resize",
       [](EditorModel& m) {
         return m.Resize(0, {2.05f, 0.01f});
       },
       true,
       [](const EditorModel::Placed& p) {
         return Near(p.size, {2.0f, 0.2f});
       }},
      {"no such piece",
       [](EditorModel& m) {
         return m.Move(3, {0, 0});
       },
       false, nullptr},
      {"not a number",
       [](EditorModel& m) {
         return m.Move(0, {NAN, 0});
       },
       false, nullptr},
      {"unknown palette piece",
       [](EditorModel& m) {
         return m.Place("rocket", {0, 0}).has_value();
       },
       false, nullptr},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const auto before = model.pieces();
    EXPECT_EQ(s.edit(model), s.applies);
    if (!s.applies) {
      EXPECT_EQ(model.pieces(), before);
    }
    if (s.after) {
      EXPECT_TRUE(s.after(model.pieces()[0]));
    }
  }

  // A tap has its template's size.
  const auto tap = model.Place("tap", {0, 4});
  ASSERT_TRUE(tap);
  EXPECT_FALSE(model.Resize(*tap, {3, 3}));
  EXPECT_TRUE(model.Delete(0));
  ASSERT_EQ(model.pieces().size(), 1u);
  EXPECT_EQ(model.pieces()[0].piece, "tap");

  // Undo walks back every applied edit, redo forward again.
  const auto last = model.pieces();
  int undone = 0;
  while (model.Undo()) ++undone;
  EXPECT_EQ(undone, 6);  // place, move, rotate, resize, place, delete
  EXPECT_TRUE(model.pieces().empty());
  while (model.Redo()) {
  }
  EXPECT_EQ(model.pieces(), last);
  // A new edit after an undo drops what could have been redone.
  model.Undo();
  model.Place("crate", {0, 0});
  EXPECT_FALSE(model.Redo());

  // Off the grid, positions and angles stay as given.
  model.SetSnap(false);
  const auto free = model.Place("glass", {1.03f, -2.11f});
  ASSERT_TRUE(free);
  EXPECT_EQ(model.pieces()[*free].position, glm::vec2(1.03f, -2.11f));
  EXPECT_TRUE(model.Rotate(*free, 37));
  EXPECT_EQ(model.pieces()[*free].rotation, 37.0f);
}

TEST_F(EditorModelTest, PressFindsTheTopPieceAndZonesLast) {
  const auto zone = model.Place("zone", {0, 0});
  const auto block = model.Place("block", {0, 0});
  const auto plank = model.Place("plank", {0, 0.6f});
  model.Rotate(*plank, 90);
  EXPECT_EQ(model.PieceAt({0, 0}), plank);  // the last placed on top
  EXPECT_EQ(model.PieceAt({0.7f, 0.2f}), block);
  EXPECT_EQ(model.PieceAt({3, 2}), zone);
  EXPECT_EQ(model.PieceAt({0, 8}), std::nullopt);
}

TEST_F(EditorModelTest, RulesNameThePieceAtFault) {
  struct Piece {
    const char* id;
    glm::vec2 at;
  };
  struct Case {
    const char* what;
    bool dogs;
    std::vector<Piece> pieces;
    std::vector<std::pair<int, std::string>> problems;  // piece (-1: the level), words
  };
  const std::vector<Case> cases = {
      {"a sound water level", false, {{"zone", {0, 0}}, {"tap", {-2, 3}}, {"glass", {2, -3}}}, {}},
      {"an empty page", false, {}, {{-1, "needs a tap"}, {-1, "needs a glass"}, {-1, "zone"}}},
      {"no glass", false, {{"zone", {0, 0}}, {"tap", {0, 3}}}, {{-1, "needs a glass"}}},
      {"a dog level needs a dog, not a tap",
       true,
       {{"zone", {0, 0}}, {"tap", {0, 3}}},
       {{-1, "needs a dog"}}},
      {"a sound dog level", true, {{"zone", {0, 0}}, {"dog", {0, -4}}}, {}},
      {"pieces inside each other",
       false,
       {{"zone", {0, 0}}, {"tap", {-2, 3}}, {"glass", {2, -3}}, {"block", {2.4f, -3.4f}}},
       {{3, "inside another piece"}}},
      {"a glass on a plank only touches",
       false,
       {{"zone", {0, 0}}, {"tap", {-2, 3}}, {"glass", {2, -3}}, {"plank", {2, -4.02f}}},
       {}},
      {"outside the view",
       false,
       {{"zone", {0, 0}}, {"tap", {-2, 3}}, {"glass", {5.2f, -3}}},
       {{2, "outside the view"}}},
      {"under the top strip",
       false,
       {{"zone", {0, 0}}, {"tap", {-2, 7.4f}}, {"glass", {2, -3}}},
       {{1, "under the buttons"}}},
      {"under the button column",
       false,
       {{"zone", {0, 0}}, {"tap", {4.6f, 4}}, {"glass", {2, -3}}},
       {{1, "under the buttons"}}},
      // A moving piece is clear where it stands but hits what its travel reaches.
      {"a slider's travel reaches a block",
       false,
       {{"zone", {0, 0}},
        {"tap", {-2, 3}},
        {"glass", {2, -3}},
        {"slider", {0, -1}},
        {"block", {2.2f, -1}}},
       {{4, "inside another piece"}}},
      {"a slider's travel leaves the view",
       false,
       {{"zone", {0, 0}}, {"tap", {-2, 3}}, {"glass", {2, -3}}, {"slider", {3.5f, -1}}},
       {{3, "outside the view"}}},
      {"a swinging plank turns up under the top strip",
       false,
       {{"zone", {0, 0}}, {"tap", {-2, 3}}, {"glass", {2, -3}}, {"swing", {-1, 7}}},
       {{3, "under the buttons"}}},
      {"a swinging plank with room to turn",
       false,
       {{"zone", {0, 0}}, {"tap", {-2, 3}}, {"glass", {2, -3}}, {"swing", {-1, 5.5f}}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorModel m(palette);
    m.SetSnap(false);
    m.SetDogLevel(c.dogs);
    for (const Piece& p : c.pieces) ASSERT_TRUE(m.Place(p.id, p.at));
    const auto found = m.Problems();
    ASSERT_EQ(found.size(), c.problems.size());
    for (size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].piece, c.problems[i].first);
      EXPECT_NE(found[i].message.find(c.problems[i].second), std::string::npos) << found[i].message;
    }
  }
}

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first level's pieces placed by hand, played with its solution: the editor's level plays
// as the generator's does.
TEST_F(EditorModelTest, ALevelBuiltPieceByPiecePlaysLikeAShippedOne) {
  testsupport::QuietLog quiet;
  model.SetSnap(false);
  const auto zone = model.Place("zone", {0, -0.9f});
  model.Resize(*zone, {10.8f, 17.4f});
  model.Place("tap", {-2.6f, 2.8f});
  const auto left = model.Place("block", {-3.6f, -1.8f});
  model.Resize(*left, {1.6f, 1.0f});
  const auto shelf = model.Place("plank", {3.0f, -4.8f});
  model.Resize(*shelf, {3.16f, 0.34f});
  const auto post = model.Place("block", {2.1f, -3.7f});
  model.Resize(*post, {0.6f, 1.8f});
  model.Place("glass", {3.2f, -3.76f});

  game::SharedLevel level;
  level.scene = model.Scene();
  level.proof = Read(kContent / "solutions/1.replay");
  const auto run = game::ProofRun::Play(kContent, level);
  ASSERT_TRUE(run.loaded) << run.error;
  EXPECT_TRUE(run.won);
  EXPECT_EQ(run.stars, 3);

  // What the editor keeps of it comes back the same.
  EditorModel again(palette);
  ASSERT_TRUE(again.Load(model.Save()));
  EXPECT_EQ(again.pieces(), model.pieces());
  EXPECT_EQ(again.Scene(), model.Scene());
  EXPECT_FALSE(again.Load(nlohmann::json::parse(R"({"pieces": [{"piece": "rocket"}]})")));
  EXPECT_EQ(again.pieces(), model.pieces());
}

// A shipped level opened as a copy: its pieces come back as the palette's, and where the
// palette has them all the copy wins with the level's own solution. Pieces it lacks (a tap on a
// rail) are counted as left out, and the rules then say what is missing.
TEST_F(EditorModelTest, AShippedLevelOpensAsACopyThatPlaysTheSame) {
  testsupport::QuietLog quiet;
  struct Case {
    std::string level;
    bool wins;
    const char* problem;  // the first rule broken, "" for none
    int leftOut;
  };
  // A water level whose tap slides on a rail: the palette has no sliding tap.
  const std::string railTap =
      testsupport::FirstLevelWhere([](const nlohmann::json& scene, int dogs) {
        return dogs == 0 && testsupport::AnyObject(scene["objects"], [](const nlohmann::json& o) {
                 return o.value("include", "") == "Tap" &&
                        testsupport::HasComponent(o, "TrignometricMovement");
               });
      });
  for (const Case& c : {Case{"1", true, "", 2}, Case{"3", true, "", 2},
                        Case{testsupport::FirstDogLevel(1), true, "", 0},
                        Case{testsupport::FirstDogLevel(2), true, "", 0},
                        Case{railTap, false, "a water level needs a tap", 1}}) {
    SCOPED_TRACE("level " + c.level);
    ASSERT_FALSE(c.level.empty()) << "the pack has no such level";
    game::SharedLevel level;
    std::string error;
    ASSERT_TRUE(game::ShippedLevel::Read(kContent, c.level, level, error)) << error;
    int leftOut = -1;
    EditorModel copy(palette);
    ASSERT_TRUE(copy.Load(palette.LayoutOf(level.scene, level.dogs > 0, leftOut)));
    // The hint comes along as the editor's; pipes and rails are counted as left out.
    EXPECT_GE(copy.hint().size(), 2u);
    EXPECT_EQ(leftOut, c.leftOut);
    EXPECT_EQ(copy.dogLevel(), level.dogs > 0);
    const auto problems = copy.Problems();
    EXPECT_EQ(problems.empty() ? "" : problems.front().message, c.problem);
    game::SharedLevel played = level;
    played.scene = copy.Scene();
    const auto run = game::ProofRun::Play(kContent, played);
    ASSERT_TRUE(run.loaded) << run.error;
    EXPECT_EQ(run.won, c.wins);
  }
  // Conveyors share one object name: the direction (tag) picks the piece.
  // The first dog level with belts of one kind only: lifts (up) or conveyors (sideways).
  auto beltsOnly = [](bool up) {
    return testsupport::FirstLevelWhere([up](const nlohmann::json& scene, int dogs) {
      auto has = [&](std::initializer_list<const std::string*> tags) {
        return testsupport::AnyObject(scene["objects"], [&](const nlohmann::json& o) {
          for (const std::string* tag : tags)
            if (o.value("tag", "") == *tag) return true;
          return false;
        });
      };
      const bool lifts = has({&game::Tags::ConveyorUp, &game::Tags::ConveyorSlowUp});
      const bool sideways = has({&game::Tags::ConveyorLeft, &game::Tags::ConveyorRight});
      return dogs > 0 && (up ? lifts && !sideways : sideways && !lifts);
    });
  };
  for (const auto& [number, piece] :
       {std::pair{beltsOnly(true), "lift"}, std::pair{beltsOnly(false), "conveyor"}}) {
    ASSERT_FALSE(number.empty()) << "the pack has no dog level with only " << piece << "s";
    game::SharedLevel level;
    std::string error;
    ASSERT_TRUE(game::ShippedLevel::Read(kContent, number, level, error)) << error;
    int leftOut = 0;
    EditorModel copy(palette);
    ASSERT_TRUE(copy.Load(palette.LayoutOf(level.scene, true, leftOut)));
    std::vector<std::string> kinds;
    for (const auto& p : copy.pieces())
      if (p.piece == "lift" || p.piece == "conveyor") kinds.push_back(p.piece);
    EXPECT_EQ(kinds, std::vector<std::string>{piece}) << "level " << number;
  }
  int leftOut = -1;
  EXPECT_EQ(palette.LayoutOf(nlohmann::json::parse(R"({"objects": 3})"), false, leftOut)["pieces"],
            nlohmann::json::array());
  EXPECT_EQ(leftOut, 0);
}

// The hint is a stroke drawn over the level: markers along it (ends kept, evenly spaced,
// capped), one undo step, kept by Save and played as the level's hint (the HUD's controller
// points at it). A tap clears it.
TEST_F(EditorModelTest, TheHintIsAStrokeKeptAsMarkers) {
  std::vector<glm::vec2> line, scribble;
  for (int i = 0; i <= 60; ++i) line.push_back({-3 + 0.1f * static_cast<float>(i), -1});
  for (int i = 0; i <= 400; ++i)
    scribble.push_back({std::sin(static_cast<float>(i)) * 4, static_cast<float>(i % 7) - 3});
  struct Case {
    const char* what;
    std::vector<glm::vec2> stroke;
    size_t markers;
  };
  for (const Case& c : {Case{"a line 6 long", line, 11}, Case{"a long scribble", scribble, 24},
                        Case{"a tap", {{1, 1}, {1, 1}}, 0}}) {
    SCOPED_TRACE(c.what);
    EditorModel m(palette);
    m.SetHint({{-4, 4}, {-3, 4}});
    m.SetHint(c.stroke);
    ASSERT_EQ(m.hint().size(), c.markers);
    if (c.markers > 0) {
      EXPECT_TRUE(Near(m.hint().front(), c.stroke.front()));
      EXPECT_TRUE(Near(m.hint().back(), c.stroke.back()));
    }
    EditorModel again(palette);
    ASSERT_TRUE(again.Load(m.Save()));
    EXPECT_EQ(again.hint().size(), c.markers);
    EXPECT_TRUE(m.Undo());
    EXPECT_EQ(m.hint().size(), 2u);
  }
  // Evenly spaced along the line.
  EditorModel spaced(palette);
  spaced.SetHint(line);
  for (size_t i = 1; i < spaced.hint().size(); ++i)
    EXPECT_NEAR(glm::distance(spaced.hint()[i - 1], spaced.hint()[i]), 0.6f, 1e-4f);

  // In the scene: the Hint template with a marker per point, and the controller pointing at it.
  model.SetSnap(false);
  model.Place("zone", {0, -0.8f});
  model.SetHint(line);
  const auto scene = model.Scene();
  const nlohmann::json* hint = nullptr;
  const nlohmann::json* hud = nullptr;
  for (const auto& o : scene["objects"]) {
    if (o.value("include", "") == "LevelHUD") hud = &o;
    if (o.contains("children"))
      for (const auto& child : o["children"])
        if (child.value("include", "") == "Hint") hint = &child;
  }
  ASSERT_NE(hint, nullptr);
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ((*hint)["children"].size(), 11u);
  EXPECT_EQ((*hud)["overrides"]["GameManager"]["GameManager"]["Hint"][0]["ref"], (*hint)["id"]);
  EXPECT_FALSE(model.Load(nlohmann::json::parse(R"({"pieces": [], "hint": [[0, 0], [1]]})")));
  EXPECT_EQ(model.hint().size(), 11u);
}

}  // namespace
