#include "engine/platform/Host.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/net/Net.h"
#include "engine/platform/Clipboard.h"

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

// The page's Clipboard API (web/pre.js): the browser lets a page write to it shortly after a
// tap, which is when the game copies. Pasting is left to the page's own link handling.
class PageClipboard : public Clipboard {
 public:
  std::string Text() override { return ""; }
  bool SetText(const std::string& text) override {
    return EM_ASM_INT(
               {
                 if (!Module['inkfallCopy']) return 0;
                 return Module['inkfallCopy'](UTF8ToString($0)) ? 1 : 0;
               },
               text.c_str()) != 0;
  }
};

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

std::unique_ptr<Clipboard> CreateClipboard() { return std::make_unique<PageClipboard>(); }

// The page's clock starts when the page was asked for, so it holds the download and the start.
double SecondsWaitedBeforeStart() {
  if (!InBrowser()) return 0.0;
  return EM_ASM_DOUBLE({ return performance.now() / 1000; });
}

std::string PageAddress() {
  if (!InBrowser()) return "";
  // A pointer into the module's memory, which is 32-bit here.
  char* address = reinterpret_cast<char*>(static_cast<uintptr_t>(EM_ASM_INT({
    var href = String(location.href).split('#')[0];
    var size = lengthBytesUTF8(href) + 1;
    var out = _malloc(size);
    stringToUTF8(href, out, size);
    return out;
  })));
  if (!address) return "";
  std::string out(address);
  std::free(address);
  return out;
}

bool AskText(const std::string& question, const std::string& initial, std::string& answer) {
  if (!InBrowser()) return false;
  // The browser's prompt holds the page until it is answered; a phone shows its keyboard.
  char* given = reinterpret_cast<char*>(static_cast<uintptr_t>(EM_ASM_INT(
      {
        var text = window.prompt(UTF8ToString($0), UTF8ToString($1));
        if (text == null) return 0;
        text = String(text).slice(0, 200);
        var size = lengthBytesUTF8(text) + 1;
        var out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
      },
      question.c_str(), initial.c_str())));
  if (!given) return false;
  answer = given;
  std::free(given);
  return true;
}

}  // namespace engine::host
