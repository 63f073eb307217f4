#pragma once
#include <cstddef>

namespace engine {

// What run-time instantiation may build. Past a cap a template is not copied (one warning names
// it) and the caller gets null, as for a missing template: content can make a level busy, never
// make the game run out of stack or memory. Every shipped level stays far below these (about a
// thousand live objects at its busiest), and so does the 4,000-drop pour of the water benchmark.

// Copies made from inside copies: a template copied by a component of its own copy (a spawner
// whose template is itself, however that came to be) is refused outright; chains of different
// templates stop at this many.
constexpr size_t kMaxInstanceDepth = 16;
// Live objects, bodies and colliders of the running scene.
constexpr size_t kMaxLiveObjects = 50'000;
constexpr int kMaxLiveBodies = 20'000;
constexpr int kMaxLiveColliders = 20'000;

}  // namespace engine
