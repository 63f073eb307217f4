// Templates copied at run time: a spawner or level-root maker whose template copies itself must
// stop at once with one warning naming the template, and busy scenes stop at the live caps.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/InstanceLimits.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/QuietLog.h"
#include "tests/support/TempContent.h"

namespace {

using engine::Log;

// Matches the template's name together with its quotes, so a longer name that merely contains it
// is not counted. It reads whatever the log still holds, which is why each case clears the log
// before it starts.
int WarningsNaming(const std::string& templ) {
  int n = 0;
  for (const auto& line : Log::Lines())
    if (line.text.find("template \"" + templ + "\" not copied") != std::string::npos) ++n;
  return n;
}

struct SelfCopyCase {
  const char* name;
  const char* templ;  // the one whose copy is refused
  std::string scene;
};

// Each ran until the stack overflowed or forever inside one frame.
TEST(InstanceLimitsTest, ATemplateIsNeverCopiedInsideItsOwnCopy) {
  testsupport::QuietLog quiet;
  testsupport::TempContent content("instances");
  content.Write("templates/Pour.json",
                R"({"name":"Pour","components":[{"type":"BuskitSpanwerMenu",
                    "BuskitTemplate":"Pour","count":3}]})");
  content.Write("templates/Burst.json",
                R"({"name":"Burst","components":[{"type":"BuskitSpanwerMenu",
                    "BuskitTemplate":"Crumb","count":2}]})");
  // Burst alone would copy Crumb. Only with the override applied does its spawner point at Nest,
  // so the check has to hold for the merged object and not just for the included file.
  content.Write("templates/Nest.json",
                R"({"name":"Nest","children":[{"include":"Burst","overrides":{".":
                    {"BuskitSpanwerMenu":{"BuskitTemplate":"Nest"}}}}]})");
  // The root object is named differently from the file: the case below expects the warning to
  // carry "Root", so one that gave the object's own name would count as zero.
  content.Write("templates/Root.json",
                R"({"name":"NotTheScene","components":[{"type":"TempScript","Lev":"Root"}]})");
  // Neither template names itself here. The chain runs Ping, Pong, Ping, and it is the second Ping
  // that is refused, so the warning names Ping and not Pong.
  content.Write("templates/Ping.json",
                R"({"name":"Ping","components":[{"type":"BuskitSpanwerMenu",
                    "BuskitTemplate":"Pong","count":1}]})");
  content.Write("templates/Pong.json",
                R"({"name":"Pong","components":[{"type":"BuskitSpanwerMenu",
                    "BuskitTemplate":"Ping","count":1}]})");
  const SelfCopyCase cases[] = {
      {"SpawnerOfItself", "Pour",
       R"({"objects":[{"name":"Menu","components":[{"type":"BuskitSpanwerMenu",
           "BuskitTemplate":"Pour","count":2}]}]})"},
      {"SpawnerMadeSelfByOverride", "Nest", R"({"objects":[{"include":"Nest"}]})"},
      {"LevelRootMakerOfItself", "Root",
       R"({"objects":[{"name":"Maker","components":[{"type":"TempScript","Lev":"Root"}]}]})"},
      {"TwoSpawnersOfEachOther", "Ping",
       R"({"objects":[{"name":"Menu","components":[{"type":"BuskitSpanwerMenu",
           "BuskitTemplate":"Ping","count":1}]}]})"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    Log::Clear();
    content.Scene("Loop", tc.scene);
    testsupport::ContentEngine e(content.dir);
    e.Open("Loop");
    e.Seconds(2);
    EXPECT_LT(e.liveObjects(), 20u);
    EXPECT_EQ(WarningsNaming(tc.templ), 1);
  }
}

struct CapCase {
  const char* name;
  const char* json;
  size_t cap;
  std::function<size_t(testsupport::ContentEngine&)> count;
};

TEST(InstanceLimitsTest, CopiesStopAtTheLiveCaps) {
  testsupport::QuietLog quiet;
  testsupport::TempContent content("caps");
  const CapCase cases[] = {
      {"Objects", R"({"name":"Thing"})", engine::kMaxLiveObjects,
       [](auto& e) { return e.liveObjects(); }},
      {"Bodies", R"({"name":"Body","components":[{"type":"Rigidbody2D","bodyType":"Kinematic"}]})",
       engine::kMaxLiveBodies, [](auto& e) { return size_t(e.physics().bodyCount()); }},
      {"Colliders", R"({"name":"Wall","components":[{"type":"BoxCollider2D"}]})",
       engine::kMaxLiveColliders, [](auto& e) { return size_t(e.physics().colliderCount()); }},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    Log::Clear();
    // The file takes the case's name, not the name inside the JSON, because Instantiate and the
    // warning both go by it: "Bodies" holds an object called "Body".
    content.Write(std::string("templates/") + tc.name + ".json", tc.json);
    testsupport::ContentEngine e(content.dir);
    // Apart on a grid, so Box2D has no pile of contacts to work through.
    size_t made = 0;
    const glm::quat upright(1, 0, 0, 0);
    // Rows of 200, three units apart. The division is done on integers before the cast, so i = 201
    // lands at (3, 3).
    auto at = [](size_t i) { return glm::vec3(float(i % 200) * 3, float(i / 200) * 3, 0); };
    while (made <= tc.cap && e.Instantiate(tc.name, at(made), upright)) ++made;
    // The loop allows one try more than the cap, so it ends even if nothing is refused. The
    // engine's own counter is checked instead of `made`, which would miss anything live before the
    // first copy.
    EXPECT_EQ(tc.count(e), tc.cap);
    EXPECT_FALSE(e.Instantiate(tc.name, at(made), upright));
    // Two tries have been refused by now, the one that ended the loop and the one above, yet a
    // single warning is expected.
    EXPECT_EQ(WarningsNaming(tc.name), 1);
    e.Seconds(0.05f);  // the full scene still plays
  }
}

}  // namespace
