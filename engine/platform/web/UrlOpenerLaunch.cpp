// Opening addresses in the browser build: a new tab that cannot reach back into the game's page.
#include <emscripten.h>

#include "engine/log/Log.h"
#include "engine/net/UrlOpener.h"

// noopener makes window.open answer null even when the tab opened, so only a missing window
// (under node) counts as failure.
// The JavaScript inside must keep its === (the formatter would split it).
// clang-format off
EM_JS(int, inkfall_open_tab, (const char* url), {
  if (typeof window === 'undefined') return 0;
  window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
  return 1;
});
// clang-format on

namespace engine {

bool UrlOpener::Launch(const std::vector<std::string>& argv) {
  // argv is the desktop opener's command line: the address is its last word.
  if (argv.size() < 2) return false;
  if (inkfall_open_tab(argv.back().c_str()) == 0) {
    Log::warning("could not open " + argv.back() + ": no browser window");
    return false;
  }
  return true;
}

void UrlOpener::ReapFinished() {}

UrlOpener::~UrlOpener() = default;

}  // namespace engine
