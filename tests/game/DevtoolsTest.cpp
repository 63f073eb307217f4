// The developer keys: G saves numbered screenshots without overwriting, Delete clears the
// store from the watcher that lives for the whole run; neither acts in ordinary play.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/store/Store.h"
#include "game/devtools/ResetWatcher.h"
#include "tests/support/ContentEngine.h"
#include "tests/support/QuietLog.h"
#include "tests/support/ScriptedPointer.h"
#include "tests/support/TempContent.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Writes the frame count into each "screenshot", so a file shows which capture made it.
class ShotBackend : public NullRenderBackend {
 public:
  // Stands in for a real capture with a one-line text file and reports success. The count goes up
  // before it is written, so the first file reads "capture 1".
  bool SaveScreenshot(const std::string& path) override {
    std::ofstream(path) << "capture " << ++captures;
    return true;
  }
  // Counts captures made through this backend only; Boot creates a new one, which starts at 0
  // again.
  int captures = 0;
};

struct Content : testsupport::TempContent {
  Content() : testsupport::TempContent("devtools") {
    Write("build.json", R"({"scenes":["A","B"]})");
    // The watcher sits under HUD so that a test can tell whether it has left its parent. Scene B
    // has neither component, so a key that works there is handled by something that survived the
    // load.
    Scene("A", R"({"objects":[{"name":"Shot","components":[{"type":"takeScreenShot"}]},
        {"name":"HUD","children":[{"name":"ResetWatcher","components":[{"type":"ResetWatcher"}]}]}]})");
    Scene("B", R"({"objects":[{"name":"Other"}]})");
  }
};

class DevtoolsTest : public ::testing::Test {
 protected:
  // May be called more than once in a test: it replaces the engine and the backend, while the
  // content folder and any screenshots in it stay on disk.
  void Boot(bool developerTools, Screen screen = {1080, 1920}) {
    EngineConfig cfg;
    cfg.contentDir = content.dir;
    cfg.dataDir = content.dir / "data";
    cfg.developerTools = developerTools;
    e = std::make_unique<testsupport::ContentEngine>(cfg);
    keys = &e->pointer();
    auto backend = std::make_unique<ShotBackend>();
    backend->SetOutputSize({screen.width, screen.height});
    // Taken before the engine receives ownership; it is valid for as long as the engine keeps this
    // backend.
    shots = backend.get();
    e->SetRenderBackend(std::move(backend));
    e->LoadSceneNow("A");
    e->Frame(1.0f / 60.0f);
  }
  void Press(Key key) { e->Press(key); }
  fs::path Shots() const { return content.dir / "data" / "screenshots"; }
  // A folder that does not exist yet counts as no files. Directory order is unspecified, hence the
  // sort, which also makes back() the highest number while numbers have one digit.
  std::vector<std::string> Files() const {
    std::vector<std::string> out;
    if (fs::exists(Shots()))
      for (const auto& f : fs::directory_iterator(Shots()))
        out.push_back(f.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  std::string Read(const std::string& file) const {
    std::ifstream in(Shots() / file);
    std::string s;
    std::getline(in, s);
    return s;
  }
  testsupport::QuietLog quiet;
  // Declared before the engine, so it is destroyed after it and the folder is there for the
  // engine's whole life.
  Content content;
  std::unique_ptr<testsupport::ContentEngine> e;
  testsupport::ScriptedPointer* keys = nullptr;
  ShotBackend* shots = nullptr;
};

TEST_F(DevtoolsTest, ScreenshotNamesAndCounter) {
  const struct {
    Screen screen;
    const char* first;
  } cases[] = {{{1080, 1920}, "Inkfall_ScreenShot-1080X1920-0.png"},
               {{720, 1280}, "Inkfall_ScreenShot-720X1280-0.png"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    // Screenshots from the previous round would otherwise show up in Files() next to the new one.
    fs::remove_all(Shots());
    Boot(true, c.screen);
    Press(Key::G);
    EXPECT_EQ(Files(), std::vector<std::string>{c.first});
    EXPECT_EQ(e->store().GetInt("number"), 1);
  }
  // Held down, G captures once; each new press captures again.
  for (int i = 0; i < 5; ++i) e->Frame(1.0f / 60.0f);
  // Counted since the last Boot, so it covers the press in the second round and the five held
  // frames after it.
  EXPECT_EQ(shots->captures, 1);
  Press(Key::G);
  EXPECT_EQ(Files().back(), "Inkfall_ScreenShot-720X1280-1.png");
  EXPECT_EQ(e->store().GetInt("number"), 2);
}

// After a reset the counter starts at 0 again, but a taken name is never written over.
TEST_F(DevtoolsTest, ResetThenScreenshotKeepsTheEarlierFile) {
  Boot(true);
  Press(Key::G);
  Press(Key::G);
  Press(Key::Delete);
  EXPECT_EQ(e->store().GetInt("number"), 0);
  Press(Key::G);
  // The first two presses take 0 and 1, and Delete sets the counter back to 0. The third finds 0
  // and 1 taken, uses 2 and stores 3 as the next number.
  EXPECT_EQ(Files(), (std::vector<std::string>{"Inkfall_ScreenShot-1080X1920-0.png",
                                               "Inkfall_ScreenShot-1080X1920-1.png",
                                               "Inkfall_ScreenShot-1080X1920-2.png"}));
  EXPECT_EQ(Read("Inkfall_ScreenShot-1080X1920-0.png"), "capture 1");
  // The backend's own count is not part of the store, so it runs on through the reset and marks
  // this file as the third capture.
  EXPECT_EQ(Read("Inkfall_ScreenShot-1080X1920-2.png"), "capture 3");
  EXPECT_EQ(e->store().GetInt("number"), 3);
}

TEST_F(DevtoolsTest, KeysDoNothingInOrdinaryPlay) {
  // The same keys run with the tools off and on; the second round proves that the presses do act,
  // so the first is not passing for lack of input.
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "developer tools on" : "ordinary play");
    fs::remove_all(Shots());
    Boot(on);
    // An ordinary entry for Delete to remove: it must still read 1 when the tools are off.
    e->store().SetInt("2", 1);
    Press(Key::G);
    Press(Key::Delete);
    EXPECT_EQ(Files().size(), on ? 1u : 0u);
    EXPECT_EQ(e->store().GetInt("2"), on ? 0 : 1);
  }
}

// One watcher for the run, whichever scene is loaded again; it clears the store everywhere.
TEST_F(DevtoolsTest, ResetWatcherIsASingleSurvivingObject) {
  Boot(true);
  auto* first = e->FindObjectOfType<game::ResetWatcher>();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->gameObject().parent(), nullptr) << "stands on its own";
  for (const char* scene : {"A", "B", "A"}) {
    e->LoadScene(scene);
    e->Frame(1.0f / 60.0f);
    e->Frame(1.0f / 60.0f);
    const auto all = e->FindObjectsOfType<game::ResetWatcher>();
    // Loading A again brings another watcher with the scene, and after these frames just one may
    // be left.
    ASSERT_EQ(all.size(), 1u) << scene;
    // The one left must be the original, not a newcomer that took its place.
    EXPECT_EQ(all[0], first) << scene;
  }
  e->LoadScene("B");
  e->Frame(1.0f / 60.0f);
  EXPECT_FALSE(e->Find("HUD")) << "the scene's own objects do not survive with it";
  // Set while B is loaded, so the watcher that clears it is the one carried over from A.
  e->store().SetInt("Star1", 3);
  Press(Key::Delete);
  EXPECT_FALSE(e->store().HasKey("Star1"));
}

}  // namespace
