#include "engine/platform/Host.h"

#include <emscripten.h>

#include <memory>

#include "engine/net/Net.h"

namespace engine::host {
namespace {

// The same build also runs the tests under node, where there is no page.
// The JavaScript inside must keep its !== (the formatter would split it).
// clang-format off
bool InBrowser() { return EM_ASM_INT({ return typeof window !== 'undefined' ? 1 : 0; }) != 0; }
// clang-format on

// A page cannot quit (Escape would only freeze the game): a stop is ignored, and the tab's
// closing ends the game.
// Each frame is counted for the page (Module.inkfallFrames): a hidden page must show none.
void FrameTrampoline(void* arg) {
  static_cast<void>((*static_cast<std::function<bool()>*>(arg))());
  EM_ASM({ Module['inkfallFrames'] = (Module['inkfallFrames'] || 0) + 1; });
}

}  // namespace

void RunFrameLoop(std::function<bool()> frame) {
  // Owned by the browser's loop from here on, for the page's life.
  auto owned = std::make_unique<std::function<bool()>>(std::move(frame));
  // 0 fps: the browser's animation frame, so the display's rate; true: never return to main.
  emscripten_set_main_loop_arg(FrameTrampoline, owned.release(), 0, true);
}

// The page (web/pre.js) mounts the data folder on IndexedDB and defines the copy; under node
// the folder is the real disk and there is nothing to do.
void PersistData() {
  EM_ASM({
    if (Module['inkfallPersist']) Module['inkfallPersist']();
  });
}

// The page packs the content folder as /content (cmake/Web.cmake); under node the tests read
// the source tree's folder directly.
std::filesystem::path ContentDir() { return InBrowser() ? "/content" : INKFALL_CONTENT_DIR; }

// The page's history entry follows the screen (web/pre.js).
void ScreenShown(const std::string& scene, bool home) {
  EM_ASM(
      {
        if (Module['inkfallScreen']) Module['inkfallScreen'](UTF8ToString($0), $1 != 0);
      },
      scene.c_str(), home ? 1 : 0);
}

std::unique_ptr<Net> CreateNet() { return std::make_unique<Net>(); }

}  // namespace engine::host
