// The main menu's glass face and the biscuit burst.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/ui/MenuGlass.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/QuietLog.h"
#include "tests/support/TempContent.h"

using namespace engine;

namespace {

// Builds a small menu scene in temporary content and checks the glass face and the biscuit spawner
// against it. The fixture boots a content engine on that scene before each test, and the tests
// then advance it by hand in frames of a sixtieth of a second. One test feeds trigger entries
// straight to the menu and reads back count, face, water gauge and hearts; the other watches the
// spawner's children grow to their limit.
struct Content : testsupport::TempContent {
  Content() : testsupport::TempContent("menu") {
    LinkRealContent({"sprites", "templates"});
    Write("build.json", R"({"scenes":["Menu"]})");
    Scene("Menu", R"({"objects":[
        {"name":"UI","components":[{"type":"Canvas"}],"children":[
          {"name":"Gauge","id":"gauge","components":[{"type":"RectTransform"},{"type":"Image","imageType":"Filled"}]}]},
        {"name":"Face","components":[{"type":"SpriteRenderer","sprite":"glass_face_idle"},
            {"type":"BoxCollider2D","isTrigger":true,"size":[2,2]},
            {"type":"MainMenu","Happy":"glass_face_happy","Surprise":"glass_face_surprise",
             "WaterLevel":{"ref":"gauge","component":"Image"}}],
         "children":[{"name":"Hearts","active":false}]},
        {"name":"Drop","tag":"DynamicParticle","position":[20,0,0],"components":[{"type":"CircleCollider2D"}]},
        {"name":"Stone","tag":"Untagged","position":[30,0,0],"components":[{"type":"CircleCollider2D"}]},
        {"name":"Spawner","position":[1,50,0],"scale":[2,2,2],
         "components":[{"type":"BuskitSpanwerMenu","BuskitTemplate":"Biscuit"}]}]})");
  }
};

class MainMenuTest : public ::testing::Test {
 protected:
  void SetUp() override { Boot(); }
  // Replaces the running engine with a new one on the same content, so pointers taken from the
  // previous engine are dead after this call.
  void Boot() {
    e = std::make_unique<testsupport::ContentEngine>(content.dir);
    e->LoadSceneNow("Menu");
  }
  testsupport::QuietLog quiet;
  Content content;
  // Declared after content, so the engine is destroyed before the content it was opened on.
  std::unique_ptr<testsupport::ContentEngine> e;
};

TEST_F(MainMenuTest, GlassFaceCountsTheDrops) {
  // The gauge fills by a thirtieth per drop and stops at 1. At 30 drops it is full but the face is
  // still surprised; the 31st turns it happy and shows the hearts.
  const struct {
    int drops;
    int others;  // entries of bodies with another tag
    const char* face;
    float fill;
    bool hearts;
  } cases[] = {
      {0, 3, "glass_face_idle", 0.0f, false},
      {1, 0, "glass_face_surprise", 1.0f / 30.0f, false},
      {30, 2, "glass_face_surprise", 1.0f, false},
      {31, 0, "glass_face_happy", 1.0f, true},
      {45, 0, "glass_face_happy", 1.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drops);
    // The count adds up over entries, so each case needs a fresh scene.
    Boot();
    e->Frame(1.0f / 60.0f);
    auto* menu = e->FindObjectOfType<game::MenuGlass>();
    auto& drop = *e->Find("Drop")->GetComponent<Collider2D>();
    auto& stone = *e->Find("Stone")->GetComponent<Collider2D>();
    // Entries are called by hand; both bodies stand far from the 2 by 2 trigger, at x 20 and 30,
    // so they add none of their own.
    for (int i = 0; i < c.others; ++i) menu->OnTriggerEnter2D(stone);
    for (int i = 0; i < c.drops; ++i) menu->OnTriggerEnter2D(drop);
    EXPECT_EQ(menu->dropCount, c.drops);
    EXPECT_EQ(menu->GetComponent<SpriteRenderer>()->sprite->AssetName(), c.face);
    EXPECT_FLOAT_EQ(menu->WaterLevel->fillAmount(), c.fill);
    EXPECT_EQ(menu->gameObject().children()[0]->activeSelf(), c.hearts);
  }
}

TEST_F(MainMenuTest, SpawnerPoursExactlyOneHundredHalfScaleBiscuits) {
  GameObject* spawner = e->Find("Spawner");
  e->Frame(1.0f / 60.0f);  // the spawner starts and makes its first copy
  ASSERT_EQ(spawner->children().size(), 1u) << "the first one at once";
  EXPECT_EQ(spawner->children()[0]->transform().position(), glm::vec3(1, 50, 0));
  // Starts at one for the frame that made the first copy. The cap of 600 ends the loop if the
  // spawner stalls, and the count of 100 below then fails.
  int frames = 1;
  while (spawner->children().size() < 100 && frames < 600) {
    e->Frame(1.0f / 60.0f);
    ++frames;
  }
  // 99 gaps follow the first copy, 0.03 s each for 2.97 s; one frame of slack leaves 178 frames as
  // the least that passes.
  EXPECT_GE(frames / 60.0f, 2.97f - 1.0f / 60.0f);
  // Two more seconds, time enough for a surplus copy to appear.
  for (int i = 0; i < 120; ++i) e->Frame(1.0f / 60.0f);
  ASSERT_EQ(spawner->children().size(), 100u) << "never a 101st";
  for (const auto& b : spawner->children()) {
    EXPECT_EQ(b->transform().localScale(), glm::vec3(0.5f));
    EXPECT_EQ(b->transform().lossyScale(), glm::vec3(1.0f)) << "half the spawner's scale";
  }
}

}  // namespace
