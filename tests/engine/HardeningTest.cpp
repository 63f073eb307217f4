// Content, code values, replays, store bytes and arguments that used to crash, hang or exhaust
// the game: one row per kind of fault. Every row must end in a short, clean error or a logged,
// bounded run. Findings of the fuzzers (fuzz/) land here too.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LoadContext.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/ReplaySource.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scenefile/StateDump.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/Store.h"
#include "tests/support/TempContent.h"
#include "tests/support/WebSkip.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testsupport::TempContent;

// Longest message a refusal may make: it names the file, the place and a cut-down value.
constexpr size_t kShortMessage = 1200;

// Wraps one component in a scene with a single object, so errors about it carry a path that starts
// with /objects/0/components/0.
std::string WithComponent(const std::string& component) {
  return R"({"objects":[{"name":"A","components":[)" + component + "]}]}";
}

// Gives each test its own content folder and an empty log. The log is global, so without the Clear
// the tests that count its lines would also count those of earlier tests.
class HardeningTest : public ::testing::Test {
 protected:
  HardeningTest() : content_("hardening") {
    Log::SetEcho(false);
    Log::Clear();
  }
  // The engine is pointed at the folder, not at a scene, so a test may go on writing scenes and
  // sprites after this call and load them with the same engine.
  std::unique_ptr<Engine> MakeEngine() {
    EngineConfig cfg;
    cfg.contentDir = content_.dir;
    return std::make_unique<Engine>(cfg);
  }
  // Belongs to the fixture, so it outlives the engines, which are locals of the tests.
  TempContent content_;
};

// What a refusal must say: the error's path has to start with path, and its reason has to contain
// reason somewhere.
struct ContentCase {
  const char* name;
  std::string json;  // the scene "Bad"
  std::string path;  // the JSON path the error names ("" when none is checked)
  std::string reason;
};

TEST_F(HardeningTest, BrokenContentGivesAShortCleanError) {
  const std::string longName(300, 'n');
  // Far longer than kShortMessage, so any error that quotes this name whole fails the length check
  // below.
  const std::string hugeName(200000, 'x');
  std::string deep = R"({"name":"D"})";
  // Built from the inside out, 12000 levels around the innermost object. That is also more than
  // 10000 objects, so the row passes only if the depth is refused before the object cap is
  // reached.
  for (int i = 0; i < 12000; ++i) deep = R"({"name":"D","children":[)" + deep + "]}";
  content_.Write("templates/Ok.json", R"({"name":"Ok"})");
  // One root and 15 children, so each include of Rack adds 16 objects while counting as one
  // include.
  content_.Write("templates/Rack.json",
                 R"({"name":"Rack","children":[{},{},{},{},{},{},{},{},{},{},{},{},{},{},{}]})");
  // Each of these made gigabytes, crashed in Box2D or hung before the per-file caps.
  auto many = [](int n, const std::string& entry) {
    std::string objects;
    for (int i = 0; i < n; ++i) objects += (i ? "," : "") + entry;
    return R"({"objects":[)" + objects + "]}";
  };
  // Where a cap is passed, the path names the first entry too many, counted from 0: /objects/1000
  // is the 1001st include. With Rack, 625 includes make 625 * 16 = 10000 objects, so entry 625
  // breaks the object cap while 900 includes stay under the include cap. 1e400 does not fit a
  // double and fails as JSON, so no place is checked; 1e300 does fit a double but not a float, and
  // must be caught by the range check with its path.
  const ContentCase cases[] = {
      {"ManyIncludes", many(5000, R"({"include":"Ok"})"), "/objects/1000/include",
       "more than 1000 includes"},
      {"ManyObjectsThroughIncludes", many(900, R"({"include":"Rack"})"), "/objects/625",
       "more than 10000 objects"},
      {"ManyObjects", many(12000, "{}"), "/objects/10000", "more than 10000 objects"},
      {"BodiesPiledOnOneSpot",
       many(3000, R"({"components":[{"type":"Rigidbody2D"},{"type":"CircleCollider2D"}]})"),
       "/objects/200/components/0", "more than 200 rigid bodies"},
      {"NumberOverflow", R"({"objects":[{"name":"A","position":[1e400,0]}]})", "",
       "malformed JSON"},
      {"LongTemplateName", R"({"objects":[{"include":")" + longName + R"("}]})",
       "/objects/0/include", "at most 128 characters"},
      {"LongSpriteName",
       WithComponent(R"({"type":"SpriteRenderer","sprite":")" + longName + R"("})"),
       "/objects/0/components/0/sprite", "at most 128 characters"},
      {"HugeTypeName", WithComponent(R"({"type":")" + hugeName + R"("})"),
       "/objects/0/components/0/type", "unknown component type"},
      {"PositionBeyondFloat", R"({"objects":[{"name":"A","position":[1e300,0]}]})",
       "/objects/0/position", "outside -10000 .. 10000"},
      {"RotationHuge", R"({"objects":[{"name":"A","rotation":1e30}]})", "/objects/0/rotation",
       "an angle"},
      {"ScaleHuge", R"({"objects":[{"name":"A","scale":[1e20,1]}]})", "/objects/0/scale",
       "a scale"},
      {"VelocityHuge", WithComponent(R"({"type":"Rigidbody2D","velocity":[1e39,0]})"),
       "/objects/0/components/0/velocity", "a velocity"},
      {"AngularVelocityHuge", WithComponent(R"({"type":"Rigidbody2D","angularVelocity":-1e38})"),
       "/objects/0/components/0/angularVelocity", "an angle"},
      {"NegativeDrag", WithComponent(R"({"type":"Rigidbody2D","drag":-1})"),
       "/objects/0/components/0/drag", "a drag"},
      {"NegativeAngularDrag", WithComponent(R"({"type":"Rigidbody2D","angularDrag":-0.5})"),
       "/objects/0/components/0/angularDrag", "a drag"},
      {"MassHuge", WithComponent(R"({"type":"Rigidbody2D","mass":1e300})"),
       "/objects/0/components/0/mass", "a mass"},
      {"GravityScaleHuge", WithComponent(R"({"type":"Rigidbody2D","gravityScale":1e30})"),
       "/objects/0/components/0/gravityScale", "a gravity scale"},
      {"HugeRotatedBox", WithComponent(R"({"type":"BoxCollider2D","size":[1e30,1e30]})"),
       "/objects/0/components/0/size", "a size"},
      {"PositionCountHuge", WithComponent(R"({"type":"LineRenderer","positionCount":10000000})"),
       "/objects/0/components/0/positionCount", "a count"},
      {"ParticleCountHuge", WithComponent(R"({"type":"ParticleSystem","count":2147483647})"),
       "/objects/0/components/0/count", "a count"},
      {"CapVerticesHuge", WithComponent(R"({"type":"LineRenderer","numCapVertices":10000000})"),
       "/objects/0/components/0/numCapVertices", "a vertex count"},
      {"CameraSizeZero", WithComponent(R"({"type":"Camera","orthographicSize":0})"),
       "/objects/0/components/0/orthographicSize", "a camera size"},
      {"IntegerBeyondInt", WithComponent(R"({"type":"Canvas","sortingOrder":9223372036854775807})"),
       "/objects/0/components/0/sortingOrder", "outside"},
      {"DeepNesting", R"({"objects":[)" + deep + "]}", "", "nest more than 64 deep"},
      {"HugeIncludeId",
       R"({"objects":[{"include":"Ok","id":")" + hugeName + R"("},{"include":"Ok","id":")" +
           hugeName + R"("}]})",
       "/objects/1/id", "duplicate id"},
      {"HugeOverridePath",
       R"({"objects":[{"include":"Ok","overrides":{")" + hugeName + R"(":{}}}]})",
       "/objects/0/overrides", "has no object"},
      {"LongValueEchoed", R"({"objects":[{"name":"A","position":")" + hugeName + R"("}]})",
       "/objects/0/position", "expected [x, y] or [x, y, z]"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    content_.Scene("Bad", tc.json);
    // A new engine for each row, so nothing a refused scene may have left behind can affect the
    // next one.
    auto e = MakeEngine();
    try {
      e->LoadSceneNow("Bad");
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& err) {
      EXPECT_NE(err.file().find("Bad.json"), std::string::npos) << err.file();
      if (!tc.path.empty()) {
        // Compares the beginning only: the error may point deeper, such as at a key inside the
        // object that the row names.
        EXPECT_EQ(err.path().substr(0, tc.path.size()), tc.path);
      }
      EXPECT_NE(err.reason().find(tc.reason), std::string::npos) << err.what();
      EXPECT_LT(std::string(err.what()).size(), kShortMessage);
    }
    // A scene that fails halfway must leave no objects behind, even when many were read before the
    // fault, as in the rows about caps.
    EXPECT_TRUE(e->roots().empty());
  }
}

struct NameCase {
  const char* name;
  std::string json;  // the scene "Bad"
  std::string reason;
};

// Names in scene data are looked up in content/ only: no climbing out, no absolute path, no
// link that leads elsewhere. A scene file given by its path (--scene) may be anywhere.
TEST_F(HardeningTest, NamesInScenesStayInsideTheContentFolder) {
  // A sibling of the content folder whose name begins with the content folder's whole name. A
  // check that only compares the start of the path as text would take "x-out" to be inside "x".
  const fs::path outside = content_.dir.parent_path() / (content_.dir.filename().string() + "-out");
  fs::create_directories(outside);
  // The targets exist and are well formed, so a refusal comes from where they are and not from a
  // missing or broken file.
  std::ofstream(outside / "Secret.json") << R"({"name":"Secret"})";
  std::ofstream(outside / "secret.svg") << R"(<svg width="4" height="4"></svg>)";
  std::ofstream(outside / "Far.json") << R"({"objects":[{"name":"FromAfar"}]})";
  content_.Write("sprites/ok.svg", R"(<svg width="4" height="4"></svg>)");
  fs::create_symlink(outside / "Secret.json", content_.dir / "templates" / "Linked.json");
  fs::create_symlink(outside / "secret.svg", content_.dir / "sprites" / "linked.svg");
  // Here the link is a folder on the way and the sprite in it is a plain file, so looking at the
  // last part of the path alone would not notice that it leads out.
  fs::create_symlink(outside, content_.dir / "sprites" / "away");
  fs::create_symlink(outside / "Far.json", content_.dir / "scenes" / "Linked.json");
  // Without the extension, as names in scenes are written; with .json added it is a file that
  // exists.
  const std::string secret = (outside / "Secret").string();
  // A ".." is refused wherever it stands in a name, even in "../templates/Ok", which would climb
  // out of templates and come straight back into it.
  const NameCase cases[] = {
      {"TemplateClimbsOut", R"({"objects":[{"include":"../templates/Ok"}]})", "\"..\""},
      {"TemplateAbsolute", R"({"objects":[{"include":")" + secret + R"("}]})",
       "inside the content folder"},
      {"TemplateLinkedOut", R"({"objects":[{"include":"Linked"}]})", "outside the content"},
      {"SpriteClimbsOut", WithComponent(R"({"type":"SpriteRenderer","sprite":"a/../../x"})"),
       "\"..\""},
      {"SpriteLinkedOut", WithComponent(R"({"type":"SpriteRenderer","sprite":"linked"})"),
       "outside the content"},
      {"SpriteInALinkedFolder",
       WithComponent(R"({"type":"SpriteRenderer","sprite":"away/secret"})"), "outside the content"},
      {"SoundAbsolute", WithComponent(R"({"type":"AudioSource","clip":"/dev/zero"})"),
       "inside the content folder"},
      {"MaterialClimbsOut", WithComponent(R"({"type":"LineRenderer","material":".."})"), "\"..\""},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    content_.Scene("Bad", tc.json);
    auto e = MakeEngine();
    try {
      e->LoadSceneNow("Bad");
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& err) {
      EXPECT_NE(std::string(err.what()).find(tc.reason), std::string::npos) << err.what();
    }
    EXPECT_TRUE(e->roots().empty());
  }
  auto e = MakeEngine();
  // The same rule holds for names that come from code, but each call reports in its own way:
  // LoadSceneNow throws, LoadScene returns false and Instantiate returns null.
  EXPECT_THROW(e->LoadSceneNow("Linked"), ContentError);
  EXPECT_THROW(e->LoadSceneNow("../scenes/Bad"), ContentError);
  EXPECT_FALSE(e->LoadScene("../" + content_.dir.filename().string() + "-out/Far"));
  EXPECT_EQ(e->Instantiate("Linked"), nullptr);
  content_.Write("sprites/fine.svg", R"(<svg width="4" height="4"></svg>)");
  content_.Scene("Fine", WithComponent(R"({"type":"SpriteRenderer","sprite":"fine"})"));
  // The counterpart to the refusals: an ordinary sprite name still loads, so the rows above cannot
  // pass just because every sprite is turned down.
  EXPECT_NO_THROW(e->LoadSceneNow("Fine"));
  // The very file that was refused above, as a link and as a climbing name, loads when its full
  // path is given. The scene is then called after the file, without folder or extension.
  e->LoadSceneNow((outside / "Far.json").string());  // a path given on the command line
  EXPECT_EQ(e->activeSceneName(), "Far");
  // This folder lies beside content_.dir and not in it, so removing the content folder would not
  // take it away.
  fs::remove_all(outside);
}

// Names reach the filesystem mid-game too: a template instantiated by code, a scene asked for by
// a button or by --scene.
TEST_F(HardeningTest, LongNamesMidGameAreRefusedCleanly) {
  // Longer than the 255 bytes that common file systems allow for one name, so a lookup that passes
  // it on gets an error from the system and not a plain "not found".
  const std::string longName(300, 'n');
  auto e = MakeEngine();
  EXPECT_EQ(e->Instantiate(longName), nullptr);
  EXPECT_FALSE(e->LoadScene(longName));
  EXPECT_THROW(e->LoadSceneNow(longName), ContentError);
  EXPECT_THROW(e->LoadSceneNow("/" + longName + "/x.json"), ContentError);
  // Four refusals but two lines: the two calls that return report to the log, while the two that
  // throw carry their message in the ContentError.
  ASSERT_EQ(Log::Lines().size(), 2u);
  for (const auto& l : Log::Lines()) EXPECT_LT(l.text.size(), kShortMessage) << l.text;

  // Every log line is bounded, whatever it quotes.
  Log::warning("object " + std::string(5'000'000, 'o'));
  // Five million characters went in, so the cut is made by the log itself and does not depend on
  // callers shortening what they quote.
  EXPECT_LT(Log::Lines().back().text.size(), 2100u);
}

// Values from code are kept inside what Box2D takes: no assert, no crawling steps, one warning
// per object and kind of value.
TEST_F(HardeningTest, PhysicsValuesFromCodeStayInRange) {
  auto e = MakeEngine();
  const float nan = std::nanf("");
  const float inf = INFINITY;
  GameObject& ground = e->CreateObject("Ground");
  ground.AddComponent<BoxCollider2D>().SetSize({1e30f, 1e30f});  // no shape, not an abort
  ground.transform().SetLocalEulerAngles({0, 0, 30});
  // The largest static box the limits let through, turned, with bodies resting on it.
  GameObject& floor = e->CreateObject("Floor");
  floor.AddComponent<BoxCollider2D>().SetSize({1e4f, 1e4f});
  floor.transform().SetLocalScale({7, 7, 1});
  floor.transform().SetLocalEulerAngles({0, 0, 45});
  floor.transform().SetLocalPosition({0, -3.5e4f * 1.41421356f + 0.5f, 0});
  std::vector<Rigidbody2D*> crates;
  for (int i = 0; i < 3; ++i) {
    GameObject& box = e->CreateObject("Crate");
    // The pointers are used again after many more objects and components are made, so the test
    // relies on components staying at the same address.
    crates.push_back(&box.AddComponent<Rigidbody2D>());
    box.transform().SetLocalPosition({0.3f * i, 2.0f * i + 1, 0});
    box.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
  }
  GameObject& o = e->CreateObject("Ball");
  o.transform().SetLocalPosition({5, 5, 0});
  auto& rb = o.AddComponent<Rigidbody2D>();
  o.AddComponent<CircleCollider2D>().SetRadius(0.5f);
  // One frame runs first, so the bad values below reach a body in a running scene and not one that
  // is still being set up.
  e->RunFrames(1);
  rb.SetVelocity({nan, inf});
  rb.SetAngularVelocity(-inf);
  rb.SetDrag(-1);
  rb.SetAngularDrag(nan);
  rb.SetGravityScale(inf);
  rb.SetMass(inf);
  // Two bad calls a frame for 60 frames: a warning for each would make 120 lines, far over the 20
  // allowed at the end. This is what proves that a warning is given once per kind.
  for (int i = 0; i < 60; ++i) {
    rb.AddForce({inf, nan});
    rb.AddTorque(nan);
    e->RunFrames(1);
  }
  // Goes in through the transform and not the body, so the value has to be caught on the way from
  // one to the other as well.
  o.transform().SetLocalPosition({nan, 1e30f, 0});
  e->RunFrames(5);
  const glm::vec2 v = rb.velocity();
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
  EXPECT_TRUE(std::isfinite(rb.position().x) && std::isfinite(rb.position().y));
  EXPECT_TRUE(std::isfinite(rb.mass()));
  // Also fails for NaN, since any comparison with NaN is false, so it covers both a negative drag
  // and one that is not a number.
  EXPECT_GE(rb.drag(), 0.0f);
  // The crates came to rest on the huge floor's top corner instead of falling through it.
  for (const Rigidbody2D* crate : crates) {
    printf("CRATE %f %f\n", crate->position().x, crate->position().y);
    EXPECT_GT(crate->position().y, -1.0f);
  }
  int warnings = 0;
  for (const auto& l : Log::Lines()) warnings += l.level == LogLevel::Warning;
  // The lower bound guards against values being changed silently, the upper one below against a
  // flood.
  EXPECT_GE(warnings, 6);
  EXPECT_LE(Log::Lines().size(), 20u) << "a warning per frame";
}

TEST_F(HardeningTest, CountsFromCodeAreBounded) {
  auto e = MakeEngine();
  GameObject& o = e->CreateObject("Line");
  auto& line = o.AddComponent<LineRenderer>();
  line.SetPositionCount(INT_MAX);
  EXPECT_EQ(line.positionCount(), LineRenderer::kMaxPositions);
  // These are plain fields with no setter to cut them down, so the limit has to hold where the
  // mesh is built. The position count goes back to 3 first, so that only the arc vertices are put
  // to the test.
  line.numCapVertices = INT_MAX;
  line.numCornerVertices = INT_MAX;
  line.SetPositionCount(3);
  e->RunFrames(2);  // the mesh is built with a bounded number of arc vertices

  auto& burst = e->CreateObject("Burst").AddComponent<ParticleSystem>();
  // Keeps the particles down to those of the two Play calls.
  burst.playOnAwake = false;
  burst.count = INT_MAX;
  burst.Play();
  // The second burst starts when the system is already full: the cap is on the living particles
  // together, not on each burst.
  burst.Play();
  EXPECT_EQ(burst.particleCount(), static_cast<size_t>(ParticleSystem::kMaxParticles));
}

struct ReplayCase {
  const char* name;
  std::string text;
  const char* reason;
};

TEST_F(HardeningTest, BrokenReplaysGiveAShortCleanError) {
  const std::string header = "inkfall-replay 1\n";
  // The first number is the largest int64, so it parses and must be stopped by the frame limit;
  // the second does not fit an int64 and is no frame number at all. Likewise 1e30 and nan can both
  // be read as floats, so parsing alone would let them through as positions.
  const ReplayCase cases[] = {
      {"FrameNearInt64Max", header + "9223372036854775807 up\n", "past the last"},
      {"FrameBeyondInt64", header + "99999999999999999999 up\n", "expected a frame number"},
      {"PositionHuge", header + "1 down 1e30 0\n", "expected a position"},
      {"PositionNotANumber", header + "1 down nan 0\n", "expected a position"},
      {"HugeWord", header + "1 " + std::string(100000, 'k') + "\n", "longer than"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    try {
      ReplaySource::FromText(tc.text, "bad.replay");
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& err) {
      EXPECT_NE(err.reason().find(tc.reason), std::string::npos) << err.what();
      EXPECT_LT(std::string(err.what()).size(), kShortMessage);
    }
  }
  // The limit itself is still accepted; only frames past it are refused.
  const auto last = ReplaySource::FromText(header + "1000000000 up\n", "last.replay");
  EXPECT_EQ(last->LastFrame(), ReplaySource::kMaxFrame);
}

// A store key is whatever bytes it holds (one flipped bit in a real store makes it invalid
// UTF-8): the dump still gets written.
TEST_F(HardeningTest, StateDumpWritesAnyStoreKey) {
  auto e = MakeEngine();
  // 5 + 2 + 6 bytes, of which 0xff and 0xfe can occur nowhere in valid UTF-8.
  e->store().SetInt(std::string("level\xff\xfe.stars", 13), 3);
  // The length is given because a string made from the bare literal would end at the zero byte and
  // hold just "nul".
  e->store().SetInt(std::string("nul\0key", 7), 1);
  const fs::path file = content_.dir / "dump.json";
  ASSERT_TRUE(WriteStateDump(*e, file));
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  // The parser throws on invalid UTF-8, so this also proves that the odd bytes were written in a
  // form that any JSON reader takes.
  const auto dump = nlohmann::json::parse(ss.str());
  EXPECT_EQ(dump["store"].size(), 2u);
}

struct SchemaCase {
  const char* name;
  const char* sql;  // run on a real store, with the schema writable
};

// Schema rows SQLite reads without complaint must not hide the player's progress (found by
// store_fuzzer: a schema type written "tAble" made every value read as unset).
TEST_F(HardeningTest, StoresSqliteCanReadKeepEveryValue) {
  const SchemaCase cases[] = {
      {"SchemaTypeInOtherCase", "UPDATE sqlite_master SET type = 'tAble' WHERE name = 'store'"},
      {"TableNameInCapitals",
       "UPDATE sqlite_master SET name = 'STORE', tbl_name = 'STORE' WHERE name = 'store'"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    const fs::path file = content_.dir / (std::string(tc.name) + ".sqlite");
    // The store is a temporary and is gone at the end of this statement, so its connection does
    // not stand in the way of the raw one below.
    SqliteStore::Open(file)->SetInt("level.1.stars", 3);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string sql = std::string("PRAGMA writable_schema = ON;") + tc.sql + ";";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    {
      auto store = SqliteStore::Open(file);
      EXPECT_TRUE(store->IsPersistent());
      EXPECT_EQ(store->GetInt("level.1.stars"), 3);
      // Written through the altered schema and read back by a fresh store after this block has
      // closed this one, so the value must have reached the file.
      store->SetInt("level.2.stars", 1);
    }
    EXPECT_EQ(SqliteStore::Open(file)->GetInt("level.2.stars"), 1);
    // Reading the values is not enough: the store must also not have been treated as damaged,
    // which would show as a file of this name beside it.
    EXPECT_FALSE(fs::exists(file.string() + ".damaged-1"));
  }
}

struct ArgumentCase {
  const char* name;
  std::string args;
  int exitCode;
  const char* says = "";  // a word of the message, where it matters
};

// The command line: clean refusals with short messages, never a crash.
TEST_F(HardeningTest, BadArgumentsAreRefusedCleanly) {
  INKFALL_SKIP_UNDER_NODE("the game runs as a child process");
  const std::string longName(300, 'n');
  const std::string data = (content_.dir / "data").string();
  // Exit code 2 goes with options that are wrong as written, 1 with well-formed options whose
  // scene, replay or recording fails. /dev/zero never ends and holds no newline, so reading a
  // whole line of it would never finish; on /dev/full every write fails as on a full disk. The
  // 100000 characters of HugeOption stay below the 128 KiB that Linux allows for one argument,
  // which matters because std::system hands the whole command to the shell as one.
  const ArgumentCase cases[] = {
      {"LongSceneName", "--headless --frames 1 --scene " + longName, 1},
      {"LongSceneFile", "--headless --frames 1 --scene /" + longName + "/x.json", 1},
      {"HugeFrames", "--headless --frames 99999999999999999999999", 2},
      {"HugeSize", "--headless --frames 1 --size 99999999999x1920", 2},
      {"HugeOption", "--" + std::string(100000, 'o'), 2},
      // The whole file was read into memory: bad_alloc.
      {"ReplayWithoutLines", "--headless --replay /dev/zero", 1, "longer than"},
      // The recording was lost and the run said nothing.
      {"RecordOnAFullDisk", "--headless --frames 2 --record /dev/full", 1, "recording is lost"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    const fs::path err = content_.dir / "stderr.txt";
    // The paths are quoted, but the arguments are not: the shell has to split them into separate
    // options.
    const std::string cmd = std::string("'") + INKFALL_BINARY + "' --data-dir '" + data + "' " +
                            tc.args + " > /dev/null 2> '" + err.string() + "'";
    const int status = std::system(cmd.c_str());
    // A crash shows up either here, or as an exit code of 128 plus the signal when the shell
    // reports it, such as 139 for a segmentation fault, which no row expects.
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), tc.exitCode);
    std::ifstream in(err);
    std::string first, all, line;
    std::getline(in, first);
    EXPECT_LT(first.size(), kShortMessage);
    // Puts the whole output back together, since the expected words may come after the first line,
    // which alone is held to the length limit.
    for (all = first; std::getline(in, line);) all += "\n" + line;
    EXPECT_NE(all.find(tc.says), std::string::npos) << all;
  }
}

}  // namespace
}  // namespace engine
