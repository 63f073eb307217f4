#pragma once
// Keeps a test's log off the terminal while it lives, and starts and ends it empty: the lines
// are still kept for the test to read. Declared first in a fixture, it outlives the engine.
#include "engine/log/Log.h"

namespace testsupport {

class QuietLog {
 public:
  QuietLog() {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
  }
  ~QuietLog() {
    engine::Log::SetEcho(true);
    engine::Log::Clear();
  }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
};

}  // namespace testsupport
