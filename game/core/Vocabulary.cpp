/*
 * Builds the store keys that depend on a level, and reads level numbers back out of scene names.
 */
#include "game/core/Vocabulary.h"

#include <charconv>

namespace game {

bool Names::IsDrawZone(std::string_view objectName) {
  return objectName == DragArea || objectName == FixedDragArea || objectName == MoveDragArea;
}

std::string Keys::LevelOpen(int level) { return std::to_string(level); }
std::string Keys::Stars(int level) { return "Star" + std::to_string(level); }
std::string Keys::MyLevelStars(const std::string& id) { return "MyStars:" + id; }

std::optional<int> LevelNumber(std::string_view sceneName) {
  if (sceneName.empty()) return std::nullopt;
  // from_chars alone would accept a minus sign, so "-1" is turned away here.
  for (char c : sceneName)
    if (c < '0' || c > '9') return std::nullopt;
  int n = 0;
  auto [ptr, ec] = std::from_chars(sceneName.data(), sceneName.data() + sceneName.size(), n);
  // Too many digits for an int also means no level; "07" passes and gives 7.
  if (ec != std::errc() || ptr != sceneName.data() + sceneName.size()) return std::nullopt;
  return n;
}

}  // namespace game
