/*
 * A lookup that misses returns the caller's default and stores nothing.
 */
#include "engine/store/Store.h"

namespace engine {

int MemoryStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

}  // namespace engine
