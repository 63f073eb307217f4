#pragma once
#include <string>

namespace engine {

// Reports a broken programmer contract. Debug builds abort with the message; release builds
// log it as an error and return false, so the caller can skip the step.
bool AssertFailed(const char* condition, const std::string& message, const char* file, int line);

}  // namespace engine

// A check for programmer errors only: content errors are ContentErrors at load, and player
// input is never an error. True when `condition` holds; use as
// `if (!INKFALL_ASSERT(i < n, "index out of range")) return;`.
#define INKFALL_ASSERT(condition, message) \
  (static_cast<bool>(condition) ||         \
   ::engine::AssertFailed(#condition, (message), __FILE__, __LINE__))
