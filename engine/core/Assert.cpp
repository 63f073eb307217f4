/*
 * Formats a failed check as "file:line: message (condition)", then logs it and returns false under
 * NDEBUG, or prints it to stderr and aborts.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

#include "engine/log/Log.h"

namespace engine {

bool AssertFailed(const char* condition, const std::string& message, const char* file, int line) {
  const std::string text =
      std::string(file) + ":" + std::to_string(line) + ": " + message + " (" + condition + ")";
#ifdef NDEBUG
  Log::error(text);
  return false;
#else
  std::fprintf(stderr, "%s\n", text.c_str());
  std::abort();
#endif
}

}  // namespace engine
