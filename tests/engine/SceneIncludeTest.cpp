// Scene files that include templates: ids local to each copy, references into a copy,
// overrides by object path, nested includes and the errors a broken include gives.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/LoadContext.h"
#include "tests/support/FindObject.h"
#include "tests/support/TempContent.h"

using namespace engine;

namespace {

// The smallest component that shows both kinds of field the tests need: a plain number for
// overrides and a handle for references between objects.
class Part : public Component {
 public:
  int count = 0;
  Handle<GameObject> target;
  // The strings given here are the JSON keys that the scenes, templates and overrides below must
  // use, so renaming one breaks them.
  static void Reflect(TypeBuilder<Part>& t) {
    t.Field("count", &Part::count).Field("target", &Part::target);
  }
};

class SceneIncludeTest : public ::testing::Test {
 protected:
  SceneIncludeTest() : content("include") {}
  // Writes the scene, builds a new engine on the temporary content directory and loads it.
  // Templates must be written before this call, and Part is registered before the load because the
  // scenes name it as a component type. A second call replaces the engine, so pointers from the
  // first one would dangle.
  Engine& Load(const std::string& scene) {
    content.Scene("S", scene);
    EngineConfig cfg;
    cfg.contentDir = content.dir;
    engine = std::make_unique<Engine>(cfg);
    engine->types().Register<Part>("Part");
    engine->LoadSceneNow("S");
    return *engine;
  }
  // Paths are made of object names from a root down, such as "Left/Bar/Fill". Ids play no part
  // here.
  GameObject* At(const std::string& path) const { return testsupport::FindAtPath(*engine, path); }
  // The path must name an object that carries a Part. It is added to the failure message, since
  // many tests check several paths in a row.
  Part& PartAt(const std::string& path) const {
    GameObject* o = At(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->GetComponent<Part>();
  }
  // Declared before the engine, so it is destroyed after it and the content directory outlasts the
  // engine that reads it.
  testsupport::TempContent content;
  std::unique_ptr<Engine> engine;
};

// A gauge whose bar points at its own fill.
constexpr const char* kGauge = R"({"name": "Gauge", "children": [
  {"name": "Bar", "id": "bar", "components": [{"type": "Part", "count": 1, "target": {"ref": "fill"}}],
   "children": [{"name": "Fill", "id": "fill", "components": [{"type": "Part"}]}]}]})";

// Both named copies hold an object with the template id "fill". The ids do not clash because the
// scene sees them behind the id of their include, as "left/fill" and "right/fill".
TEST_F(SceneIncludeTest, EachCopyKeepsItsOwnIdsAndTheSceneReachesIntoThem) {
  content.Write("templates/Gauge.json", kGauge);
  Load(R"({"objects": [
    {"include": "Gauge", "id": "left", "name": "Left"},
    {"include": "Gauge", "id": "right", "name": "Right"},
    {"include": "Gauge"}, {"include": "Gauge"},
    {"name": "Reader", "components": [{"type": "Part", "target": {"ref": "right/fill"}}],
     "children": [{"name": "Root", "components": [{"type": "Part", "target": {"ref": "left"}}]}]}]})");
  // "fill" is written once in the template, yet each bar must find the fill of its own copy.
  EXPECT_EQ(PartAt("Left/Bar").target.get(), At("Left/Bar/Fill"));
  EXPECT_EQ(PartAt("Right/Bar").target.get(), At("Right/Bar/Fill"));
  EXPECT_EQ(PartAt("Reader").target.get(), At("Right/Bar/Fill"));
  // The id of an include without anything after it means the root object of that copy.
  EXPECT_EQ(PartAt("Reader/Root").target.get(), At("Left"));
  // Copies without an id still resolve their own references.
  std::vector<GameObject*> gauges;
  // Two roots share the name "Gauge", so a path cannot tell them apart and they are collected from
  // the root list instead.
  for (const auto& r : engine->roots())
    if (r->name() == "Gauge") gauges.push_back(r.get());
  ASSERT_EQ(gauges.size(), 2u);
  for (GameObject* g : gauges) {
    GameObject* bar = g->children()[0].get();
    EXPECT_EQ(bar->GetComponent<Part>()->target.get(), bar->children()[0].get());
  }
}

TEST_F(SceneIncludeTest, EntryKeysAndOverridesChangeTheCopyOnly) {
  content.Write("templates/Gauge.json", kGauge);
  // Override keys are name paths below the root of the copy, and "." is the root itself. Inside
  // one, object keys such as "position" stand beside component types such as "Part", whose own
  // object sets single fields. The reference to "elsewhere" is an id of the scene, not of the
  // template.
  Load(R"({"objects": [
    {"name": "Elsewhere", "id": "elsewhere"},
    {"include": "Gauge", "id": "g", "position": [1, 2], "tag": "Hint",
     "components": [{"type": "Part", "count": 7}],
     "children": [{"name": "Extra"}],
     "overrides": {
       "Bar": {"position": [0, 3], "Part": {"count": 5, "target": {"ref": "elsewhere"}}},
       "Bar/Fill": {"active": false, "Part": {"enabled": false}},
       ".": {"rotation": 90}}},
    {"include": "Gauge", "name": "Plain"}]})");
  GameObject* g = At("Gauge");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->tag(), "Hint");
  EXPECT_EQ(g->transform().position(), glm::vec3(1, 2, 0));
  EXPECT_FLOAT_EQ(g->transform().eulerAngles().z, 90.0f);
  // The template root has no component of its own, so this Part comes from the include entry and
  // was added to the copy.
  EXPECT_EQ(g->GetComponent<Part>()->count, 7);
  // Children from the entry come after those of the template: Bar stays first and Extra follows.
  ASSERT_EQ(g->children().size(), 2u);
  EXPECT_EQ(g->children()[1]->name(), "Extra");
  EXPECT_EQ(PartAt("Gauge/Bar").count, 5);
  EXPECT_EQ(PartAt("Gauge/Bar").target.get(), At("Elsewhere"));
  // Checked in local space because the parent is itself moved and turned by the entry and its "."
  // override.
  EXPECT_EQ(At("Gauge/Bar")->transform().localPosition(), glm::vec3(0, 3, 0));
  EXPECT_FALSE(At("Gauge/Bar/Fill")->activeSelf());
  // Part does not reflect "enabled", yet an override can set it beside the reflected fields.
  EXPECT_FALSE(PartAt("Gauge/Bar/Fill").enabled());
  // The other copy is the template as written.
  EXPECT_EQ(PartAt("Plain/Bar").count, 1);
  // This copy is made after the overridden one, so a change leaking into the shared template would
  // show up here.
  EXPECT_EQ(PartAt("Plain/Bar").target.get(), At("Plain/Bar/Fill"));
  EXPECT_TRUE(At("Plain/Bar/Fill")->activeSelf());
}

TEST_F(SceneIncludeTest, NestedIncludesResolveInnerIdsAndOuterOverridesWin) {
  content.Write("templates/Gauge.json", kGauge);
  // The include is renamed to Meter but keeps the id "gauge". Overrides from outside therefore go
  // through "Meter/Bar", while references go through "gauge/fill".
  content.Write("templates/Panel.json", R"({"name": "Panel", "children": [
    {"include": "Gauge", "id": "gauge", "name": "Meter", "overrides": {"Bar": {"Part": {"count": 2}}}},
    {"name": "Label", "components": [{"type": "Part", "target": {"ref": "gauge/fill"}}]}]})");
  // The first Panel overrides only the fill, so its bar keeps the 2 set inside Panel. The second
  // sets the bar to 3, which must beat both that 2 and the 1 in Gauge. "q/gauge/bar" passes
  // through two includes by id.
  Load(R"({"objects": [
    {"include": "Panel", "id": "p", "overrides": {"Meter/Bar/Fill": {"Part": {"count": 9}}}},
    {"include": "Panel", "id": "q", "overrides": {"Meter/Bar": {"Part": {"count": 3}}}},
    {"name": "Reader", "components": [{"type": "Part", "target": {"ref": "q/gauge/bar"}}]}]})");
  EXPECT_EQ(PartAt("Panel/Meter/Bar").target.get(), At("Panel/Meter/Bar/Fill"));
  EXPECT_EQ(PartAt("Panel/Label").target.get(), At("Panel/Meter/Bar/Fill"));
  EXPECT_EQ(PartAt("Panel/Meter/Bar").count, 2);
  EXPECT_EQ(PartAt("Panel/Meter/Bar/Fill").count, 9);
  // Both roots are called Panel and the path lookups above give the first, so the second is
  // reached by its index.
  GameObject* q = engine->roots()[1].get();
  GameObject* qBar = q->children()[0]->children()[0].get();
  EXPECT_EQ(qBar->GetComponent<Part>()->count, 3);
  EXPECT_EQ(PartAt("Reader").target.get(), qBar);
}

// Generated scenes and templates say at their top which tool wrote them.
TEST_F(SceneIncludeTest, AGeneratorNoteAtTheTopOfAFileIsSkipped) {
  // Adding 1 skips the opening brace of kGauge, because the note brings its own. The joined text
  // starts with the note and goes straight on with "name".
  content.Write("templates/Gauge.json",
                std::string(R"({"generatedBy": "tools/gaugegen.py", )") + (kGauge + 1));
  Load(R"({"generatedBy": "tools/gaugegen.py", "objects": [{"include": "Gauge"}]})");
  EXPECT_EQ(PartAt("Gauge/Bar").target.get(), At("Gauge/Bar/Fill"));
  // A template must also accept its note when it is copied from code rather than through a scene.
  GameObject* copy = engine->Instantiate("Gauge", nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->children()[0]->GetComponent<Part>()->count, 1);
}

TEST_F(SceneIncludeTest, BrokenIncludesNameTheFileThePathAndTheTemplate) {
  // The path must match exactly, while the reason needs only to appear somewhere in the message.
  struct Case {
    const char* scene;
    const char* path;
    const char* reason;
  };
  content.Write("templates/Gauge.json", kGauge);
  // Loop and Knot form a ring of two and Self a ring of one. The expected message spells out the
  // chain up to the repeated name.
  content.Write("templates/Loop.json", R"({"name": "Loop", "children": [{"include": "Knot"}]})");
  content.Write("templates/Knot.json", R"({"name": "Knot", "children": [{"include": "Loop"}]})");
  content.Write("templates/Self.json", R"({"include": "Self"})");
  // The text stops in the middle of an object, so it cannot be parsed at all. That error points at
  // the include key, not inside the template.
  content.Write("templates/Torn.json", R"({"name": "Torn", )");
  // This one parses but holds a string where a number belongs, so the error path leads into the
  // template.
  content.Write("templates/BadInside.json",
                R"({"name": "B", "children": [{"components": [{"type": "Part", "count": "x"}]}]})");
  // The note is accepted only as a string at the top of a file. A number there, or a note on a
  // child, is an unknown key like any other.
  content.Write("templates/NoteNumber.json", R"({"generatedBy": 3, "name": "N"})");
  content.Write("templates/NoteInside.json",
                R"({"name": "N", "children": [{"name": "C", "generatedBy": "tools/x.py"}]})");
  content.Write("templates/Twins.json",
                R"({"name": "T", "children": [{"name": "A"}, {"name": "A"}]})");
  // In a path, the template name in brackets marks the step from an entry into its template.
  // "/objects/0[Loop]/children/0[Knot]/children/0/include" goes through Loop into Knot, to the
  // include that closes the ring.
  const Case cases[] = {
      {R"({"objects": [{"include": "Nowhere"}]})", "/objects/0/include",
       "missing template \"Nowhere\""},
      {R"({"objects": [{"include": "Loop"}]})",
       "/objects/0[Loop]/children/0[Knot]/children/0/include",
       "templates include each other: Loop -> Knot -> Loop"},
      {R"({"objects": [{"include": "Self"}]})", "/objects/0[Self]/include",
       "templates include each other: Self -> Self"},
      {R"({"objects": [{"include": "Torn"}]})", "/objects/0/include",
       "template \"Torn\" is broken"},
      {R"({"objects": [{"include": "BadInside"}]})",
       "/objects/0[BadInside]/children/0/components/0/count", "expected a number"},
      {R"({"objects": [{"include": "NoteNumber"}]})", "/objects/0[NoteNumber]/generatedBy",
       "unknown object key \"generatedBy\""},
      {R"({"objects": [{"include": "NoteInside"}]})",
       "/objects/0[NoteInside]/children/0/generatedBy", "unknown object key \"generatedBy\""},
      {R"({"objects": [{"include": "Gauge", "overrides": {"Bar/Fil": {"Part": {"count": 1}}}}]})",
       "/objects/0/overrides/Bar/Fil", "template \"Gauge\" has no object \"Bar/Fil\""},
      {R"({"objects": [{"include": "Twins", "overrides": {"A": {"active": false}}}]})",
       "/objects/0/overrides/A", "\"A\" names 2 objects of template \"Twins\""},
      {R"({"objects": [{"include": "Gauge", "overrides": {"Bar": {"Image": {"color": "#fff"}}}}]})",
       "/objects/0/overrides/Bar/Image",
       "object \"Bar\" of template \"Gauge\" has no Image component"},
      {R"({"objects": [{"include": "Gauge", "overrides": {"Bar": {"Part": {"cont": 1}}}}]})",
       "/objects/0/overrides/Bar/Part/cont", "unknown field \"cont\" of Part"},
      {R"({"objects": [{"include": "Gauge", "overrides": {"Bar": {"children": []}}}]})",
       "/objects/0/overrides/Bar/children", "an override cannot change \"children\""},
      {R"({"objects": [{"include": "Gauge", "colour": 1}]})", "/objects/0/colour",
       "unknown include key \"colour\""},
      {R"({"objects": [{"include": "Gauge", "id": "g"}, {"include": "Gauge", "id": "g"}]})",
       "/objects/1/id", "duplicate id \"g\""},
      {R"({"objects": [{"name": "A", "id": "a/b"}]})", "/objects/0/id", "without '/'"},
      {R"({"objects": [{"include": "Gauge", "id": "g"},
                       {"components": [{"type": "Part", "target": {"ref": "g/nothing"}}]}]})",
       "/objects/1/components/0/target", "dangling reference to id \"g/nothing\""},
  };
  // Each case overwrites the same scene file and gets its own engine, so nothing from a failed
  // load reaches the next case.
  for (const auto& tc : cases) {
    content.Scene("Bad", tc.scene);
    EngineConfig cfg;
    cfg.contentDir = content.dir;
    Engine e(cfg);
    e.types().Register<Part>("Part");
    try {
      e.LoadSceneNow("Bad");
      ADD_FAILURE() << "accepted " << tc.scene;
    } catch (const ContentError& err) {
      // The scene file is named even when the mistake is inside a template; the bracketed path
      // tells where.
      EXPECT_NE(err.file().find("Bad.json"), std::string::npos) << err.what();
      EXPECT_EQ(err.path(), tc.path) << err.what();
      EXPECT_NE(err.reason().find(tc.reason), std::string::npos) << err.what();
    }
    // A failed load leaves no objects behind, even when entries before the broken one were fine,
    // as in the duplicate id case.
    EXPECT_TRUE(e.roots().empty()) << tc.scene;
  }
}

}  // namespace
