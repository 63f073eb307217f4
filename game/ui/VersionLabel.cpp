/*
 * Looks up the version among the launch settings once, at start, and puts a "v" before it.
 */
#include "game/ui/VersionLabel.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/core/Vocabulary.h"

namespace game {

void VersionLabel::Reflect(engine::TypeBuilder<VersionLabel>&) {}

void VersionLabel::Start() {
  const auto& launch = engine().config().launchSettings;
  const auto it = launch.find(LaunchSettings::Version);
  // A missing entry and an empty one count alike, so a bare "v" is never written.
  if (it == launch.end() || it->second.empty()) return;
  if (auto* text = GetComponent<engine::Text>()) text->text = "v" + it->second;
}

}  // namespace game
