#include "engine/platform/Host.h"

#include "engine/net/Net.h"

namespace engine::host {

void RunFrameLoop(std::function<bool()> frame) {
  while (frame()) {
  }
}

void PersistData() {}  // the store's own fsync already made it durable

std::filesystem::path ContentDir() { return INKFALL_CONTENT_DIR; }

std::unique_ptr<Net> CreateNet() { return std::make_unique<Net>(); }

// The desktop has no page history: Escape and the back key go back through the scenes.
void ScreenShown(const std::string&, bool) {}

}  // namespace engine::host
