#include "engine/platform/Host.h"

namespace engine::host {

void RunFrameLoop(std::function<bool()> frame) {
  while (frame()) {
  }
}

void PersistData() {}  // the store's own fsync already made it durable

bool InBrowser() { return false; }

std::filesystem::path ContentDir() { return INKFALL_CONTENT_DIR; }

}  // namespace engine::host
