// The first-use cards: which mechanics a level's pieces use, one card per unseen mechanic until
// the next press, stored once seen, and a stroke drawn with a card up is the stroke it would be
// without it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Vocabulary.h"
#include "game/level/GameManager.h"
#include "game/level/MechanicCard.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/PackLevels.h"
#include "tests/support/QuietLog.h"
#include "tests/support/TempContent.h"

namespace {

using game::MechanicCard;
using Mechanic = MechanicCard::Mechanic;

// One piece of each mechanic, and pieces that are none.
const std::map<std::string, std::string> kPieces = {
    {"ice", R"({"name":"Ice","components":[{"type":"BoxCollider2D"},{"type":"Abstacle"}]})"},
    {"green", R"({"name":"Move_DragArea","components":[{"type":"BoxCollider2D","isTrigger":true},
        {"type":"Move_DragArea"}]})"},
    {"black", R"({"name":"Fixed_DragArea","components":[{"type":"BoxCollider2D","isTrigger":true},
        {"type":"Fixed_DragArea"}]})"},
    {"conveyor",
     R"({"name":"Belt","tag":"UpMovingArrows","components":[{"type":"MovingUpArrows"}]})"},
    {"hot", R"({"name":"Plate","tag":"Hot","components":[{"type":"BoxCollider2D"}]})"},
    {"slider", R"({"name":"Tap","components":[{"type":"TrignometricMovement",
        "Distance":[2,0,0],"MovementFrequency":[1,0,0]}]})"},
    {"swing", R"({"name":"Plank","active":false,"components":[{"type":"TrignometricRotation",
        "AngleLimit":[0,0,50],"RotationFrequency":[0,0,1.4]}]})"},
    {"still", R"({"name":"Post","components":[{"type":"TrignometricRotation",
        "AngleLimit":[0,0,0],"RotationFrequency":[0,0,1.4]}]})"},
    {"block", R"({"name":"Block","tag":"OBS","components":[{"type":"BoxCollider2D"}]})"},
};

// A HUD as the levels include it: the card, its line, and a cursor that wiggles on its own.
const char* kHud = R"({"name":"HUD","children":[
    {"name":"Controller","components":[{"type":"MechanicCard","Card":{"ref":"card"},
       "Line":{"ref":"line","component":"Text"}}]},
    {"name":"Cursor","components":[{"type":"TrignometricRotation","AngleLimit":[0,0,6],
       "RotationFrequency":[0,0,14]}]},
    {"name":"Card","id":"card","children":[{"name":"Line","id":"line","components":[{"type":"Text"}]}]}]})";

class MechanicCardTest : public testing::Test {
 protected:
  MechanicCardTest() : content("cards") {
    content.LinkRealContent({"templates", "sprites", "materials", "sounds"});
    content.Write("build.json", R"({"scenes":["Boot"]})");
    content.Scene("Boot", R"({"objects":[]})");
    e = std::make_unique<testsupport::ContentEngine>(content.dir);
  }
  MechanicCard& Open(const std::vector<std::string>& pieces) {
    std::string objects = kHud;
    for (const auto& p : pieces) objects += "," + kPieces.at(p);
    content.Scene("Level", R"({"objects":[)" + objects + "]}");
    e->Open("Level");
    return *e->FindObjectOfType<MechanicCard>();
  }
  bool CardUp() {
    engine::GameObject* card = e->Find("Card");
    return card && card->activeInHierarchy();
  }
  std::string CardLine() { return e->FindObjectOfType<engine::Text>()->text; }

  testsupport::QuietLog quiet;
  testsupport::TempContent content;
  std::unique_ptr<testsupport::ContentEngine> e;
};

TEST_F(MechanicCardTest, MechanicsAreReadFromTheLevelsPieces) {
  const struct {
    std::vector<std::string> pieces;
    std::vector<Mechanic> used;
  } cases[] = {
      {{}, {}},  // the HUD's own wiggling cursor is no moving piece
      {{"block", "still"}, {}},
      {{"ice"}, {Mechanic::Ice}},
      {{"green", "black"}, {Mechanic::FallZone, Mechanic::PinZone}},
      {{"conveyor", "hot"}, {Mechanic::Conveyor, Mechanic::HotPlate}},
      {{"slider"}, {Mechanic::Moving}},
      {{"swing"}, {Mechanic::Moving}},  // hidden at the start, moving once shown
      {{"slider", "hot", "ice", "black", "conveyor", "green", "swing"},
       {Mechanic::Ice, Mechanic::FallZone, Mechanic::PinZone, Mechanic::Conveyor,
        Mechanic::HotPlate, Mechanic::Moving}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.pieces));
    EXPECT_EQ(Open(c.pieces).UsedMechanics(), c.used);
  }
}

TEST_F(MechanicCardTest, EachMechanicsCardShowsUntilAPressThenNeverAgain) {
  MechanicCard* card = &Open({"ice", "slider", "block"});
  ASSERT_TRUE(CardUp());
  EXPECT_EQ(CardLine(), MechanicCard::Says(Mechanic::Ice));
  e->Seconds(2.0f);
  EXPECT_TRUE(CardUp()) << "it waits for the player";

  // Each press retires the card up and brings the next unseen one.
  e->Down({0, 0});
  EXPECT_EQ(e->store().GetInt(game::Keys::CardIce), 1);
  ASSERT_TRUE(CardUp());
  EXPECT_EQ(CardLine(), MechanicCard::Says(Mechanic::Moving));
  e->Up();
  EXPECT_TRUE(CardUp()) << "a finger-up is no new press";
  e->Down({3, 3});
  e->Up();
  EXPECT_FALSE(CardUp());
  EXPECT_FALSE(card->shown().has_value());
  EXPECT_EQ(e->store().All(),
            (std::map<std::string, int>{{game::Keys::CardIce, 1}, {game::Keys::CardMoving, 1}}))
      << "the cards write their own keys only";

  // Seen cards stay away on a replay of the level, and in other levels with the same mechanic.
  Open({"ice", "slider"});
  EXPECT_FALSE(CardUp());
  Open({"ice", "hot"});
  ASSERT_TRUE(CardUp());
  EXPECT_EQ(CardLine(), MechanicCard::Says(Mechanic::HotPlate));
  // A level left with its card up has not shown it: it comes again.
  Open({"hot"});
  EXPECT_TRUE(CardUp());
  Open({"block"});
  EXPECT_FALSE(CardUp());
}

// On the shipped ice level: the same stroke drawn with the card up and with it seen before.
TEST(MechanicCardLevelTest, AStrokeWithTheCardUpDrawsAsWithout) {
  testsupport::QuietLog quiet;
  struct Drawn {
    size_t points;
    float ink;
    bool cardUp;
  };
  // The first water level with ice.
  const std::string level = testsupport::FirstLevelWhere([](const nlohmann::json& scene, int dogs) {
    return dogs == 0 && testsupport::AnyObject(scene["objects"], [](const nlohmann::json& o) {
             return testsupport::HasComponent(o, "Abstacle");
           });
  });
  ASSERT_FALSE(level.empty());
  auto draw = [&level](bool seenBefore) {
    testsupport::ContentEngine e;
    if (seenBefore) e.store().SetInt(game::Keys::CardIce, 1);
    e.Open(level);
    auto* card = e.FindObjectOfType<MechanicCard>();
    EXPECT_EQ(card->shown().has_value(), !seenBefore);
    auto* gm = e.FindObjectOfType<game::GameManager>();
    const glm::vec2 a{-3.0f, 2.6f}, b{1.5f, 2.2f};
    e.Down(a);
    for (int i = 1; i <= 30; ++i) e.Move(a + (b - a) * (static_cast<float>(i) / 30.0f));
    const size_t points = gm->points.size();
    e.Up(b);
    return Drawn{points, gm->inkGauge->value(), card->shown().has_value()};
  };
  const Drawn withCard = draw(false);
  const Drawn without = draw(true);
  EXPECT_GT(without.points, 100u);
  EXPECT_EQ(withCard.points, without.points);
  EXPECT_EQ(withCard.ink, without.ink);
  EXPECT_LT(withCard.ink, 1.0f);
  EXPECT_FALSE(withCard.cardUp) << "the stroke retired the card";
}

}  // namespace
