// Draw zones over a small level: which press gives the next stroke which tag and colour, the
// log lines each zone component writes, and the black zone's freezing of untagged bodies.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Slider.h"
#include "game/level/GameManager.h"
#include "game/objects/FixingZone.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/QuietLog.h"

using namespace engine;
using game::GameManager;

namespace {

// A plain zone (carrying the green zone's component) and a green zone side by side at the top,
// a black zone as a band across the middle, a stone block of another name below it.
const char* const kLevel = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "DragArea", "position": [-3, 4],
   "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [3, 3]},
                  {"type": "Move_DragArea"}]},
  {"name": "Move_DragArea", "position": [3, 4],
   "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [3, 3]}]},
  {"name": "Fixed_DragArea", "position": [0, -1],
   "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [10, 2]},
                  {"type": "Fixed_DragArea"}]},
  {"name": "Block", "position": [0, -6], "components": [{"type": "BoxCollider2D", "size": [4, 1]}]},
  {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
    {"name": "Gauge", "id": "gauge", "components": [{"type": "RectTransform"},
      {"type": "Slider", "interactable": false, "value": 1}]}]},
  {"name": "Level", "components": [{"type": "GameManager",
    "lineColor": [0.2, 0.3, 0.4, 1], "BaseMaterial": "LineBase", "LineChildsTag": "Food",
    "lineMaterial": "Line", "PenCapacity": {"ref": "gauge", "component": "Slider"}}]}
]})";

const Color kDefault{0.2f, 0.3f, 0.4f, 1};
const Color kBlack{0, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};

class ObjectsZonesTest : public ::testing::Test {
 protected:
  void SetUp() override { Reload(); }
  void Reload() {
    engine.LoadSceneJson(Json::parse(kLevel), "Zones", "zones-fixture");
    gm = engine.FindObjectOfType<GameManager>();
    fixed = engine.FindObjectOfType<game::FixingZone>();
    Frame();
    Log::Clear();
  }

  void Frame() { engine.Frame(1.0f / 60.0f); }
  void Seconds(float s) { engine.Seconds(s); }
  void Pointer(InputEvent::Kind kind, glm::vec2 w) { engine.Pointer(kind, w); }
  // A short stroke to the right from `from` (none when steps is 0: a tap), then the finger-up.
  GameObject* Stroke(glm::vec2 from, int steps = 0) {
    Pointer(InputEvent::Kind::Down, from);
    GameObject* line = gm->currentLine.get();
    for (int i = 1; i <= steps; ++i)
      Pointer(InputEvent::Kind::Move, from + glm::vec2(0.25f * static_cast<float>(i), 0));
    Pointer(InputEvent::Kind::Up, from + glm::vec2(0.25f * static_cast<float>(steps), 0));
    return line;
  }
  // The zone words written since the last call.
  std::vector<std::string> ZoneLog() {
    static const std::set<std::string> words = {"default", "black", "blue"};
    std::vector<std::string> out;
    for (const LogLine& l : Log::Lines())
      if (words.count(l.text)) out.push_back(l.text);
    Log::Clear();
    return out;
  }

  testsupport::QuietLog quiet;
  testsupport::ContentEngine engine;
  GameManager* gm = nullptr;
  game::FixingZone* fixed = nullptr;
};

TEST_F(ObjectsZonesTest, EachPressChoosesTheNextStrokesKind) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* what;
    glm::vec2 at;
    std::string tag;
    Color color;
    bool armed;
    Lines log;
  };
  const Case cases[] = {
      {"black zone", {0, -1}, "Untagged", kBlack, true, {"black"}},
      {"a block: nothing changes", {0, -6}, "Untagged", kBlack, true, {}},
      {"green zone: freezing stays armed", {3, 4}, "Untagged", kGreen, true, {"blue"}},
      {"empty space", {0, 8}, "Untagged", kGreen, true, {}},
      // Both zone components handle the plain zone.
      {"plain zone", {-3, 4}, "Food", kDefault, false, {"default", "default"}},
      {"green zone", {3, 4}, "Untagged", kGreen, false, {"blue"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stroke(c.at);
    EXPECT_EQ(gm->style.tag, c.tag);
    EXPECT_EQ(gm->style.color, c.color);
    EXPECT_EQ(fixed->armed(), c.armed);
    EXPECT_EQ(ZoneLog(), c.log);
  }
}

TEST_F(ObjectsZonesTest, ABlackLineFreezesWhereItIsReleased) {
  GameObject* line = Stroke({-2, -1}, 8);
  ASSERT_NE(line, nullptr);
  ASSERT_GE(line->children().size(), 2u);
  for (const auto& segment : line->children()) EXPECT_EQ(segment->tag(), "Untagged");
  auto* piece = line->children()[1]->GetComponent<LineRenderer>();
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->startColor, kBlack);
  const glm::vec3 released = line->transform().position();
  Seconds(1);
  EXPECT_EQ(line->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Static);
  EXPECT_NEAR(line->transform().position().y, released.y, 0.05f);
}

TEST_F(ObjectsZonesTest, FreezingTakesOnlyUntaggedBodiesWhileArmed) {
  struct Case {
    const char* what;
    glm::vec2 arm;   // where the press before the stroke goes (none at the origin)
    glm::vec2 draw;  // where the stroke is drawn
    bool frozen;
  };
  const Case cases[] = {
      {"green line, freezing never armed", {0, 0}, {2.5f, 4}, false},
      {"green line after a black press", {4, -1}, {2.5f, 4}, true},
      {"plain line after a black press", {4, -1}, {-3.5f, 4}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reload();
    if (c.arm != glm::vec2(0.0f)) Stroke(c.arm);
    GameObject* line = Stroke(c.draw, 3);
    ASSERT_NE(line, nullptr);
    Seconds(2);
    const auto* body = line->GetComponent<Rigidbody2D>();
    EXPECT_EQ(body->bodyType() == RigidbodyType2D::Static, c.frozen);
    // A frozen line hangs in the band; the others fell on through it.
    EXPECT_EQ(line->children()[0]->transform().position().y > -2.2f, c.frozen);
  }

  // A tagged body (a glass, say) is left alone while armed.
  Reload();
  Stroke({4, -1});
  GameObject& glass = engine.CreateObject("Glass");
  glass.SetTag("GlassParent");
  glass.transform().SetPosition({-4, 1.5f, 0});
  glass.AddComponent<CircleCollider2D>().SetRadius(0.3f);
  auto& body = glass.AddComponent<Rigidbody2D>();
  Seconds(1.5f);
  EXPECT_EQ(body.bodyType(), RigidbodyType2D::Dynamic);
  EXPECT_LT(glass.transform().position().y, -2.5f);
}

}  // namespace
