#pragma once
#include <cstddef>

namespace engine {

// Asks for an object's memory ahead of its use. The passes over every drop of a level (their
// frame calls, bounds and draws) chase one pointer per object; asking a few objects ahead lets
// the misses overlap instead of waiting for each in turn.
inline void Prefetch(const void* object, size_t bytes) {
#if defined(__GNUC__) || defined(__clang__)
  const char* p = static_cast<const char*>(object);
  for (size_t at = 0; at < bytes; at += 64) __builtin_prefetch(p + at);
#else
  (void)object;
  (void)bytes;
#endif
}

}  // namespace engine
