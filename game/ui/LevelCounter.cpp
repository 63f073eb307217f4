/*
 * Compares each child's name with its one-based position and renames just those that differ, so an
 * unchanged grid sets no names.
 */
#include "game/ui/LevelCounter.h"

#include <string>

#include "engine/core/GameObject.h"

namespace game {

void LevelCounter::Reflect(engine::TypeBuilder<LevelCounter>&) {}

void LevelCounter::Update() {
  const auto& children = gameObject().children();
  for (size_t i = 0; i < children.size(); ++i) {
    std::string name = std::to_string(i + 1);
    if (children[i]->name() != name) children[i]->SetName(std::move(name));
  }
}

}  // namespace game
