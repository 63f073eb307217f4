#pragma once
#include <string>

namespace engine {
class Engine;
}

namespace game {

// The name of the object under the primary pointer in the frame its button went down; empty
// in every other frame and where nothing is under it. Draw zones ask once per frame.
std::string PressedObjectName(engine::Engine& engine);

}  // namespace game
