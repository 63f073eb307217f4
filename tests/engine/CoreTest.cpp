/*
 * Exercises the engine's core through real Engine objects: component lifecycle, searches, delayed
 * calls, routines, scene and template loading, transforms and pausing. Test components write what
 * happens to them into vectors owned by the fixture, reached through static pointers that are set
 * before a test's body and cleared after it. A test makes its engine with MakeEngine, which
 * registers those components so scene data can name them, then steps time by hand with Frame or
 * RunFrames and compares the recorded entries. Tests that need their own scenes write them to a
 * temporary content folder before making the engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/LoadContext.h"
#include "engine/log/Log.h"
#include "engine/time/Routine.h"
#include "tests/support/TempContent.h"

using namespace engine;

namespace {

// Records every lifecycle call into a shared journal.
class Probe : public Component {
 public:
  // Static because the engine itself creates probes from scene data, leaving no chance to hand
  // each one a journal.
  static inline std::vector<std::string>* journal = nullptr;
  // AddComponent runs Awake before the caller can set a label, so a probe added in play records
  // its first entries under "p".
  std::string label = "p";
  int count = 0;
  float speed = 0;
  Handle<GameObject> target;
  Handle<Probe> other;
  std::vector<int> numbers;

  // The strings are the keys scene JSON uses for fields and the names Invoke takes for methods. A
  // key missing here makes a scene fail to load as an unknown field.
  static void Reflect(TypeBuilder<Probe>& t) {
    t.Field("label", &Probe::label)
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("target", &Probe::target)
        .Field("other", &Probe::other)
        .Field("numbers", &Probe::numbers)
        .Method("Tick", &Probe::Tick)
        .Method("Once", &Probe::Once);
  }
  // The label is read at the time of the call, so one probe can appear under two names. Without a
  // journal nothing is recorded.
  void Note(const std::string& what) {
    if (journal) journal->push_back(label + ":" + what);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Tick() { ++count; }
  void Once() { Note("Once"); }
};

// Leaves its parent for the top of the scene as it wakes.
class Leaver : public Component {
 public:
  static void Reflect(TypeBuilder<Leaver>&) {}
  // Changes the parent's list of children while the scene is still waking them; passing true keeps
  // the world position.
  void Awake() override { transform().SetParent(nullptr, true); }
};

// Stamps the game time at each step of a routine, so a test can measure how long the waits took.
class Waiter : public Component {
 public:
  static inline std::vector<float>* stamps = nullptr;
  static void Reflect(TypeBuilder<Waiter>&) {}
  // Runs up to its first wait as soon as it is started, so the first stamp is there when
  // StartCoroutine returns. Needs stamps to be set, as it is not checked for null.
  Routine Run() {
    stamps->push_back(engine().time().time);
    co_await WaitForSeconds{0.5f};
    stamps->push_back(engine().time().time);
    co_await NextFrame{};
    stamps->push_back(engine().time().time);
    co_await WaitForSeconds{10.0f};
    stamps->push_back(-1);  // only if the routine outlived its object
  }
};

// Fixes the folder label to "core" so tests can simply declare a TempContent.
struct TempContent : testsupport::TempContent {
  TempContent() : testsupport::TempContent("core") {}
};

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Log lines are kept but not echoed, and cleared so that a test reading the last line can't
    // match one from an earlier test.
    Log::SetEcho(false);
    Log::Clear();
    Probe::journal = &journal;
    Waiter::stamps = &stamps;
  }
  void TearDown() override {
    // The engine is a local of the test body and already gone here, so anything its teardown
    // recorded still went into a live journal.
    Probe::journal = nullptr;
    Waiter::stamps = nullptr;
  }
  // Types are registered before the engine is returned because loading a scene that names an
  // unregistered type throws. Tests that build their objects in code use the default content
  // folder.
  std::unique_ptr<Engine> MakeEngine(const std::filesystem::path& content = INKFALL_CONTENT_DIR) {
    EngineConfig cfg;
    cfg.contentDir = content;
    auto e = std::make_unique<Engine>(cfg);
    e->types().Register<Probe>("Probe");
    e->types().Register<Waiter>("Waiter");
    e->types().Register<Leaver>("Leaver");
    return e;
  }
  // GoogleTest builds a new fixture for each test, so both vectors start empty.
  std::vector<std::string> journal;
  std::vector<float> stamps;
};

// Keeps the entries that begin with the prefix, in order. "c:OnD" picks out both c:OnDisable and
// c:OnDestroy but not c:OnEnable.
std::vector<std::string> Only(const std::vector<std::string>& j, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& s : j)
    if (s.rfind(prefix, 0) == 0) out.push_back(s);
  return out;
}

TEST_F(CoreTest, LifecycleOrderForSceneAndLaterComponents) {
  TempContent c;
  c.Write("scenes/S.json",
          R"({"objects":[{"name":"A","components":[{"type":"Probe","label":"a"}]}]})");
  auto e = MakeEngine(c.dir);
  e->LoadSceneNow("S");
  // Loading alone wakes and enables; Start waits for the first frame, where it comes even before
  // FixedUpdate.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  e->Frame(0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate",
                                               "a:Update", "a:LateUpdate"}));
  journal.clear();
  // Added during play: Awake and OnEnable at once, Start just before its first update.
  auto& b = e->Find("A")->AddComponent<Probe>();
  b.label = "b";
  EXPECT_EQ(journal, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
  journal.clear();
  e->Frame(1.0f / 60.0f);
  auto bj = Only(journal, "b:");
  ASSERT_FALSE(bj.empty());
  // Only the first entry is compared, so the test doesn't depend on whether a fixed step falls
  // within this shorter frame.
  EXPECT_EQ(bj.front(), "b:Start");
  // Disabled components and inactive objects get no calls; re-enabling calls OnEnable only.
  journal.clear();
  // The component goes first, so deactivating its object then reports only a:OnDisable: b is
  // disabled already and isn't told twice. The frame after adds nothing.
  b.SetEnabled(false);
  e->Find("A")->SetActive(false);
  e->Frame(0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"b:OnDisable", "a:OnDisable"}));
}

// An object that moves itself out of its parent while the scene wakes takes none of its
// siblings' waking with it.
TEST_F(CoreTest, MovingAnObjectWhileTheSceneWakesSkipsNoSibling) {
  TempContent c;
  // Away is the first child on purpose. A plain walk by index would lose Next: once Away leaves,
  // Next moves to index 0 while the walk goes on to index 1, which is Last.
  c.Write("scenes/S.json", R"({"objects":[{"name":"P","children":[
      {"name":"Away","components":[{"type":"Leaver"},{"type":"Probe","label":"away"}]},
      {"name":"Next","components":[{"type":"Probe","label":"next"}]},
      {"name":"Last","components":[{"type":"Probe","label":"last"}]}]}]})");
  auto e = MakeEngine(c.dir);
  e->LoadSceneNow("S");
  EXPECT_EQ(journal, (std::vector<std::string>{"away:Awake", "away:OnEnable", "next:Awake",
                                               "next:OnEnable", "last:Awake", "last:OnEnable"}));
  EXPECT_EQ(e->Find("Away")->parent(), nullptr);
}

TEST_F(CoreTest, InactiveObjectWakesWhenActivated) {
  auto e = MakeEngine();
  auto& o = e->CreateObject("O");
  o.SetActive(false);
  // Adding a component to an inactive object calls nothing, so the label set next is in place even
  // for Awake.
  auto& p = o.AddComponent<Probe>();
  p.label = "x";
  EXPECT_TRUE(journal.empty());
  e->Frame(0.02f);
  EXPECT_TRUE(journal.empty());
  o.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"x:Awake", "x:OnEnable"}));
}

TEST_F(CoreTest, DestroyTakesEffectAtEndOfFrame) {
  auto e = MakeEngine();
  auto& parent = e->CreateObject("Parent");
  auto& child = e->CreateObject("Child", &parent);
  child.AddComponent<Probe>().label = "c";
  Handle<GameObject> hp(parent), hc(child);
  // Only the parent is destroyed; the child and its probe must go with it, OnDisable before
  // OnDestroy.
  e->Destroy(parent);
  EXPECT_TRUE(hp);  // still answers until the frame ends
  EXPECT_EQ(e->Find("Child"), &child);
  journal.clear();
  e->Frame(0.02f);
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hc);
  EXPECT_EQ(e->Find("Child"), nullptr);
  EXPECT_EQ(Only(journal, "c:OnD"), (std::vector<std::string>{"c:OnDisable", "c:OnDestroy"}));
}

TEST_F(CoreTest, SearchesSeeActiveObjectsInSceneOrder) {
  auto e = MakeEngine();
  auto& a = e->CreateObject("A");
  auto& a1 = e->CreateObject("A1", &a);
  auto& b = e->CreateObject("B");
  a.SetTag("T");
  a1.SetTag("T");
  b.SetTag("T");
  auto& pa1 = a1.AddComponent<Probe>();
  b.AddComponent<Probe>();
  // Scene order is depth first: A, then its child A1, then B.
  EXPECT_EQ(e->FindGameObjectsWithTag("T"), (std::vector<GameObject*>{&a, &a1, &b}));
  EXPECT_EQ(e->FindObjectOfType<Probe>(), &pa1);
  // A1's own active flag isn't touched; it drops out of the searches because its parent is
  // inactive.
  a.SetActive(false);
  EXPECT_EQ(e->FindGameObjectsWithTag("T"), (std::vector<GameObject*>{&b}));
  EXPECT_EQ(e->Find("A1"), nullptr);
  EXPECT_EQ(e->FindObjectsOfType<Probe>().size(), 1u);
}

TEST_F(CoreTest, DelayedCallsRepeatAndCancelByName) {
  auto e = MakeEngine();
  auto& p = e->CreateObject("O").AddComponent<Probe>();
  p.Invoke("Once", 0.5f);
  p.InvokeRepeating("Tick", 0.1f, 0.1f);
  int frames = 0;
  // Ends at about 0.46 s, midway between the tick at 0.4 and the one due at 0.5, so rounding in
  // the summed time can't change the count.
  while (e->time().time < 0.45f) {
    e->Frame(0.02f);
    ++frames;
  }
  EXPECT_EQ(p.count, 4);  // 0.1, 0.2, 0.3, 0.4
  EXPECT_TRUE(p.IsInvoking("Once"));
  p.CancelInvoke("Tick");
  // Another second of frames: Once comes due at 0.5 and fires a single time, while the cancelled
  // Tick stays at 4.
  e->RunFrames(50, 0.02f);
  EXPECT_EQ(p.count, 4);
  EXPECT_EQ(Only(journal, "p:Once").size(), 1u);
  EXPECT_FALSE(p.IsInvoking("Once"));
}

TEST_F(CoreTest, DelayedCallsDieWithTheirObject) {
  auto e = MakeEngine();
  auto& o = e->CreateObject("O");
  o.AddComponent<Probe>().Invoke("Once", 0.1f);
  e->Destroy(o);
  e->RunFrames(20, 0.02f);
  EXPECT_TRUE(Only(journal, "p:Once").empty());
  // The call must be removed from the scheduler, not just skipped when it comes due.
  EXPECT_EQ(e->scheduler().PendingCalls(), 0u);
}

TEST_F(CoreTest, RoutinesAwaitGameTimeAndStopWithTheirObject) {
  auto e = MakeEngine();
  auto& o = e->CreateObject("O");
  auto& w = o.AddComponent<Waiter>();
  e->Frame(0.02f);
  w.StartCoroutine(w.Run());
  ASSERT_EQ(stamps.size(), 1u);
  // 0.6 s of frames covers the half second wait and the one frame after it, but not the 10 s wait.
  e->RunFrames(30, 0.02f);
  ASSERT_EQ(stamps.size(), 3u);
  // A wait ends on a frame, so it can overrun by up to one 0.02 s step; the extra 0.001 is for
  // rounding.
  EXPECT_NEAR(stamps[1] - stamps[0], 0.5f, 0.021f);
  EXPECT_NEAR(stamps[2] - stamps[1], 0.02f, 0.001f);
  e->Destroy(o);
  // 12 s of frames, longer than the last wait, so a routine still alive would have added a fourth
  // stamp.
  e->RunFrames(600, 0.02f);
  EXPECT_EQ(stamps.size(), 3u);
  EXPECT_EQ(e->scheduler().RunningRoutines(), 0u);
}

TEST_F(CoreTest, ScenesLoadByNameAndBuildPositionAndKeepSurvivors) {
  TempContent c;
  // The order in this list gives the build positions: First is 0 and Second is 1.
  c.Write("build.json", R"({"scenes":["First","Second"]})");
  c.Write("scenes/First.json",
          R"({"objects":[{"name":"F","components":[{"type":"Probe","label":"f"}]}]})");
  c.Write("scenes/Second.json", R"({"objects":[{"name":"S"}]})");
  auto e = MakeEngine(c.dir);
  e->LoadSceneNow("First");
  auto& keeper = e->CreateObject("Keeper");
  e->DontDestroyOnLoad(keeper);
  e->RunFrames(10, 0.02f);
  EXPECT_NEAR(e->time().timeSinceLevelLoad, 0.2f, 1e-4f);
  EXPECT_TRUE(e->LoadScene(e->activeSceneBuildIndex() + 1));
  EXPECT_EQ(e->activeSceneName(), "First");  // applies at the end of the frame
  e->Frame(0.02f);
  EXPECT_EQ(e->activeSceneName(), "Second");
  EXPECT_EQ(e->activeSceneBuildIndex(), 1);
  EXPECT_EQ(e->Find("F"), nullptr);
  EXPECT_NE(e->Find("S"), nullptr);
  // Comparing addresses shows that the very same object was carried over, not a copy.
  EXPECT_EQ(e->Find("Keeper"), &keeper);
  EXPECT_FLOAT_EQ(e->time().timeSinceLevelLoad, 0.0f);
  // Past the end of the build list or an unknown name: nothing loads, one line.
  EXPECT_FALSE(e->LoadScene(2));
  EXPECT_FALSE(e->LoadScene("Nope"));
  e->Frame(0.02f);
  EXPECT_EQ(e->activeSceneName(), "Second");
  // Reload by name gives fresh objects; async loads land a frame later.
  const uint64_t before = e->Find("S")->InstanceId();
  auto op = e->LoadSceneAsync("Second");
  e->Frame(0.02f);
  EXPECT_FALSE(op->isDone);
  e->Frame(0.02f);
  EXPECT_TRUE(op->isDone);
  ASSERT_NE(e->Find("S"), nullptr);
  // Identities are compared rather than pointers, since a new object may be given the old one's
  // address.
  EXPECT_NE(e->Find("S")->InstanceId(), before);
}

TEST_F(CoreTest, SceneFieldsAndReferences) {
  TempContent c;
  // A refers to B, which comes later in the file and is inactive, so references can't be resolved
  // while A is being read or by a search that sees active objects only.
  c.Write("scenes/S.json", R"({"objects":[
    {"name":"A","id":"a","tag":"Hint","position":[1,2],"rotation":90,
     "components":[{"type":"Probe","label":"a","count":3,"speed":1.5,"numbers":[1,2],
                    "target":{"ref":"b"},"other":{"ref":"b","component":"Probe"}}]},
    {"name":"B","id":"b","active":false,"components":[{"type":"Probe","label":"b"}]}]})");
  auto e = MakeEngine(c.dir);
  e->LoadSceneNow("S");
  GameObject* a = e->Find("A");
  ASSERT_NE(a, nullptr);
  auto* p = a->GetComponent<Probe>();
  EXPECT_EQ(p->count, 3);
  EXPECT_FLOAT_EQ(p->speed, 1.5f);
  EXPECT_EQ(p->numbers, (std::vector<int>{1, 2}));
  ASSERT_TRUE(p->target);
  EXPECT_EQ(p->target->name(), "B");
  ASSERT_TRUE(p->other);
  EXPECT_EQ(p->other->label, "b");
  EXPECT_EQ(a->tag(), "Hint");
  // Angles given by data read back exactly.
  EXPECT_EQ(a->transform().eulerAngles().z, 90.0f);
  EXPECT_EQ(a->transform().position(), glm::vec3(1, 2, 0));
}

TEST_F(CoreTest, BrokenScenesNameFileAndPlace) {
  struct Case {
    const char* json;
    const char* path;
    const char* reason;
  };
  // The path is where in the JSON the fault lies, counted from the root. Malformed text has no
  // such place, so its path is empty.
  const Case cases[] = {
      {R"({"objects":[{"name":"A",)", "", "malformed JSON"},
      {R"({"objects":[{"components":[{"type":"Nope"}]}]})", "/objects/0/components/0/type",
       "unknown component type \"Nope\""},
      {R"({"objects":[{"components":[{"type":"Probe","bogus":1}]}]})",
       "/objects/0/components/0/bogus", "unknown field \"bogus\" of Probe"},
      {R"({"objects":[{"components":[{"type":"Probe","count":"x"}]}]})",
       "/objects/0/components/0/count", "expected a number"},
      {R"({"objects":[{"components":[{"type":"Probe","target":{"ref":"gone"}}]}]})",
       "/objects/0/components/0/target", "dangling reference to id \"gone\""},
      {R"({"objects":[{"name":"A","colour":1}]})", "/objects/0/colour", "unknown object key"},
  };
  for (const auto& tc : cases) {
    TempContent c;
    c.Write("scenes/Bad.json", tc.json);
    auto e = MakeEngine(c.dir);
    try {
      e->LoadSceneNow("Bad");
      ADD_FAILURE() << "accepted " << tc.json;
    } catch (const ContentError& err) {
      EXPECT_NE(err.file().find("Bad.json"), std::string::npos);
      EXPECT_EQ(err.path(), tc.path) << tc.json;
      EXPECT_NE(err.reason().find(tc.reason), std::string::npos) << err.what();
    }
    // A load that throws must leave no half-built objects behind.
    EXPECT_TRUE(e->roots().empty());
  }
}

// A field's range comes with its registration, not its name: Probe's "count" is any number while
// a particle system's is a count, and a base class's ranges reach the types built on it.
TEST_F(CoreTest, FieldRangesBelongToTheRegistration) {
  struct Case {
    const char* component;
    const char* reason;  // nullptr: accepted
  };
  // The same 50000 is fine for Probe's count, which allows up to a million either way, and too
  // much for a particle system's, which stops at 10000.
  const Case cases[] = {
      {R"({"type":"Probe","count":50000})", nullptr},
      {R"({"type":"Probe","count":2000000})", "outside -1e+06 .. 1e+06 for a number"},
      {R"({"type":"ParticleSystem","count":50000})", "outside 0 .. 10000 for a count"},
      {R"({"type":"CircleCollider2D","offset":[1e5,0]})", "for a length or position"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.component);
    TempContent c;
    c.Write("scenes/S.json",
            std::string(R"({"objects":[{"name":"A","components":[)") + tc.component + "]}]}");
    auto e = MakeEngine(c.dir);
    // The accepted row is a Probe with a count of 50000, which this branch relies on; accepting
    // another type here needs a different check.
    if (!tc.reason) {
      e->LoadSceneNow("S");
      ASSERT_NE(e->Find("A"), nullptr);
      EXPECT_EQ(e->Find("A")->GetComponent<Probe>()->count, 50000);
      continue;
    }
    try {
      e->LoadSceneNow("S");
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& err) {
      EXPECT_NE(err.reason().find(tc.reason), std::string::npos) << err.what();
    }
  }
}

TEST_F(CoreTest, TemplatesMakeCopiesWithNewIdentities) {
  TempContent c;
  c.Write("templates/Drop.json",
          R"({"name":"Drop","tag":"DynamicParticle","components":[{"type":"Probe","label":"d"}],
              "children":[{"name":"Inner"}]})");
  auto e = MakeEngine(c.dir);
  // glm's quaternion constructor takes w first, so this is no rotation.
  GameObject* one = e->Instantiate("Drop", glm::vec3(1, 2, 0), glm::quat(1, 0, 0, 0));
  GameObject* two = e->Instantiate("Drop");
  ASSERT_TRUE(one && two);
  EXPECT_NE(one->InstanceId(), two->InstanceId());
  EXPECT_EQ(one->transform().position(), glm::vec3(1, 2, 0));
  EXPECT_EQ(one->tag(), "DynamicParticle");
  EXPECT_EQ(one->children().size(), 1u);
  // A missing template gives null and a log line rather than throwing; the line must be the latest
  // one for the next check.
  EXPECT_EQ(e->Instantiate("Missing"), nullptr);
  EXPECT_TRUE(Log::Lines().back().text.find("missing template \"Missing\"") != std::string::npos);
}

TEST_F(CoreTest, TransformsParentAndEulerAngles) {
  auto e = MakeEngine();
  auto& root = e->CreateObject("Root");
  root.transform().SetPosition({2, 0, 0});
  root.transform().SetEulerAngles({0, 0, 90});
  auto& kid = e->CreateObject("Kid");
  kid.transform().SetPosition({2, 1, 0});
  // With true the child keeps its world pose. It sits at (0, 1) from the root, and undoing the
  // root's 90 degree turn makes that (1, 0) locally.
  kid.transform().SetParent(&root.transform(), true);
  EXPECT_NEAR(kid.transform().position().x, 2, 1e-5);
  EXPECT_NEAR(kid.transform().position().y, 1, 1e-5);
  EXPECT_NEAR(kid.transform().localPosition().x, 1, 1e-5);  // turned frame
  EXPECT_NEAR(kid.transform().eulerAngles().z, 0, 1e-3);
  EXPECT_EQ(root.transform().eulerAngles().z, 90.0f);
  root.transform().SetEulerAngles({0, 0, -90});
  EXPECT_EQ(root.transform().eulerAngles().z, 270.0f);  // read back in [0, 360)
  // Set as a quaternion, the angle has to be worked out again, hence a tolerance where angles set
  // directly compare exactly.
  root.transform().SetRotation(glm::angleAxis(glm::radians(-45.0f), glm::vec3(0, 0, 1)));
  EXPECT_NEAR(root.transform().eulerAngles().z, 315.0f, 1e-3);
}

}  // namespace

// A component that keeps working in a paused scene, as a pause panel's own logic does.
class PauseWatcher : public Component {
 public:
  int updates = 0;
  static void Reflect(TypeBuilder<PauseWatcher>&) {}
  // Opts this component in to updates during a pause; Probe doesn't override it and so falls
  // silent.
  bool RunsWhilePaused() const override { return true; }
  void Update() override { ++updates; }
};

TEST_F(CoreTest, APausedSceneHoldsItsClockCallsAndRoutines) {
  auto e = MakeEngine();
  e->types().Register<PauseWatcher>("PauseWatcher");
  auto& o = e->CreateObject("O");
  auto& p = o.AddComponent<Probe>();
  auto& w = o.AddComponent<Waiter>();
  auto& watcher = o.AddComponent<PauseWatcher>();
  // Gets the Start calls over with before anything is timed.
  e->Frame(0.02f);
  p.Invoke("Once", 0.5f);
  w.StartCoroutine(w.Run());
  e->RunFrames(10, 0.02f);  // 0.2 s of the 0.5 s wait gone
  const float pausedAt = e->time().time;
  const int64_t framesBefore = e->time().frameCount;
  const int watched = watcher.updates;
  // Leaves only what happens during the pause for the check below.
  journal.clear();

  e->SetPaused(true);
  // 6 s of frames, far more than the 0.3 s left on the call and the routine, so either would show
  // if its clock still ran.
  e->RunFrames(300, 0.02f);
  EXPECT_EQ(e->time().time, pausedAt);
  EXPECT_EQ(e->time().frameCount, framesBefore + 300);  // frames still pass: drawing goes on
  EXPECT_EQ(watcher.updates, watched + 300);
  EXPECT_EQ(stamps.size(), 1u);
  // The streamed text is evaluated only when the check fails, so front() isn't called on an empty
  // journal.
  EXPECT_TRUE(journal.empty()) << journal.front();  // no FixedUpdate, Update, LateUpdate, call

  e->SetPaused(false);
  e->RunFrames(14, 0.02f);  // 0.28 s after the resume: the call is due at 0.3
  EXPECT_TRUE(Only(journal, "p:Once").empty());
  EXPECT_EQ(stamps.size(), 1u);
  // Brings the time since the resume to 0.32 s, a frame past the due time, so rounding can't
  // decide the result.
  e->RunFrames(2, 0.02f);
  EXPECT_EQ(Only(journal, "p:Once").size(), 1u);
  // At least two, as the stamp after NextFrame may or may not have been added by now.
  ASSERT_GE(stamps.size(), 2u);
  EXPECT_NEAR(stamps[1] - stamps[0], 0.5f, 0.021f);  // in game time: the pause not counted
  EXPECT_NEAR(e->time().time - pausedAt, 0.32f, 0.001f);
}

TEST_F(CoreTest, LoadingASceneEndsThePause) {
  TempContent c;
  c.Write("build.json", R"({"scenes":["First"]})");
  c.Write("scenes/First.json", R"({"objects":[{"name":"F"}]})");
  auto e = MakeEngine(c.dir);
  e->LoadSceneNow("First");
  e->SetPaused(true);
  // The load is only requested here and applied by the next Frame, so it has to go through
  // although the scene is paused.
  EXPECT_TRUE(e->LoadScene("First"));
  e->Frame(0.02f);
  EXPECT_FALSE(e->paused());
  // Taken after the load, so the rise shows the clock running again in the new scene, not just the
  // flag cleared.
  const float before = e->time().time;
  e->Frame(0.02f);
  EXPECT_GT(e->time().time, before);
}
