#include "engine/platform/Host.h"

#include <cstdlib>
#include <system_error>

#include "engine/net/Net.h"
#include "engine/platform/Clipboard.h"

namespace engine::host {

void RunFrameLoop(std::function<bool()> frame) {
  while (frame()) {
  }
}

void PersistData() {}  // the store's own fsync already made it durable

std::filesystem::path ContentDir() {
  namespace fs = std::filesystem;
  // Developers and tests point the game at another content folder.
  if (const char* dir = std::getenv("INKFALL_CONTENT_DIR"); dir && *dir) return dir;
  // Otherwise beside the executable, so an installed or moved tree runs from anywhere: the
  // installed layout (bin/ and share/inkfall/content), then a build folder's own link.
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return INKFALL_CONTENT_DIR;
  const fs::path installed = (exe.parent_path() / INKFALL_CONTENT_FROM_BIN).lexically_normal();
  for (const fs::path& dir : {installed, exe.parent_path() / "content"})
    if (fs::exists(dir / "build.json", ec)) return dir;
  return installed;
}

std::unique_ptr<Net> CreateNet() { return std::make_unique<Net>(); }

// The desktop's clipboard is the window system's (SdlPlatform makes it with the window).
std::unique_ptr<Clipboard> CreateClipboard() { return nullptr; }

std::string PageAddress() { return ""; }

bool AskText(const std::string&, const std::string&, std::string&) { return false; }

double SecondsWaitedBeforeStart() { return 0.0; }

// The desktop has no page history: Escape and the back key go back through the scenes.
void ScreenShown(const std::string&, bool) {}

}  // namespace engine::host
