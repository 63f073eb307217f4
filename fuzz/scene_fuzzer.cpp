// Scene and template files as the loader sees them: any bytes must end in a ContentError or a
// scene that plays, never a crash, an abort inside Box2D, a hang or a huge allocation. Includes
// resolve against the game's real templates. Played long enough for spawners and level-root
// makers to copy their templates, so a copy that copies itself is met too.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/InstanceLimits.h"
#include "engine/core/LoadContext.h"
#include "engine/log/Log.h"
#include "game/GameTypes.h"

namespace {

constexpr int kFramesPlayed = 10;
// Frames of a scene with a component that copies templates: a biscuit burst pours one every
// 0.03 s, so a second shows a copy copying itself a few times over.
constexpr int kSpawnerFramesPlayed = 60;

// Values that broke the loader or the engine before: extremes of every kind a field may hold.
const double kNumbers[] = {
    0,   -0.0, 1,     -1,     1e-45, 1e-4,   0.5,          1e4,           -1e4,         1e6,
    1e7, 1e30, -1e30, 3.5e38, 1e300, -1e300, 2147483647.0, -2147483648.0, 4294967296.0, 9.2e18};
const char* const kStrings[] = {"",
                                "Untagged",
                                "MainCamera",
                                "Tap",
                                "Glass",
                                "LevelHUD",
                                "ball",
                                "#ff00ff",
                                "#zz",
                                "../x",
                                "a/b",
                                "LineRenderer",
                                "Rigidbody2D",
                                "BoxCollider2D",
                                "Biscuit",
                                "DynamicParticle",
                                "BuskitSpanwerMenu",
                                "TempScript",
                                "Fuzz",
                                "/etc/hostname",
                                "../templates/Tap"};

struct Rng {
  unsigned state;
  unsigned Next() {
    state = state * 1103515245u + 12345u;
    return state >> 8;
  }
  size_t Below(size_t n) { return n ? Next() % n : 0; }
};

}  // namespace

// Mutates the JSON tree instead of its bytes most of the time: a number set to an extreme, a
// string swapped or made long, an element or key dropped or copied, a subtree nested deeper. Byte
// mutations alone rarely keep a scene parseable.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
  using engine::Json;
  Rng rng{seed};
  Json root = Json::parse(data, data + size, nullptr, false);
  if (root.is_discarded() || rng.Below(5) == 0) return LLVMFuzzerMutate(data, size, maxSize);
  std::vector<Json*> nodes;
  std::vector<Json*> stack{&root};
  while (!stack.empty()) {
    Json* n = stack.back();
    stack.pop_back();
    nodes.push_back(n);
    if (n->is_structured())
      for (auto& child : *n) stack.push_back(&child);
  }
  Json& n = *nodes[rng.Below(nodes.size())];
  if (n.is_number()) {
    const double v = kNumbers[rng.Below(std::size(kNumbers))];
    if (rng.Below(3) == 0 && std::fabs(v) < 9e18)
      n = static_cast<int64_t>(v);  // the same value as a whole number
    else
      n = v;
  } else if (n.is_string()) {
    n = rng.Below(4) == 0 ? std::string(rng.Below(400), 'n')
                          : std::string(kStrings[rng.Below(std::size(kStrings))]);
  } else if (n.is_array() && !n.empty()) {
    const size_t i = rng.Below(n.size());
    switch (rng.Below(3)) {
      case 0:
        n.erase(i);
        break;
      case 1:
        n.push_back(n[i]);
        break;
      default:
        n[i] = Json::array({n[i]});
        break;
    }
  } else if (n.is_object() && !n.empty()) {
    auto it = n.begin();
    std::advance(it, static_cast<std::ptrdiff_t>(rng.Below(n.size())));
    const std::string key = it.key();
    switch (rng.Below(3)) {
      case 0:
        n.erase(key);
        break;
      case 1:
        n["children"] = Json::array({n});
        break;
      default:
        n[key] = Json(kNumbers[rng.Below(std::size(kNumbers))]);
        break;
    }
  } else {
    return LLVMFuzzerMutate(data, size, maxSize);
  }
  const std::string out = root.dump();
  if (out.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::copy(out.begin(), out.end(), data);
  return out.size();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace engine;
  Log::SetEcho(false);
  Log::Clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The same parse the loader does; numbers too big for a double are refused like bad syntax.
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) return 0;
  Engine engine;
  game::RegisterGameTypes(engine.types());
  try {
    if (j.is_object() && j.contains("objects")) {
      engine.LoadSceneJson(j, "Fuzz", "fuzz.json");
    } else {
      engine.AddTemplate("Fuzz", j);  // so a spawner in it may name its own template
      engine.InstantiateJson(j, "fuzz.json", nullptr);
    }
  } catch (const ContentError&) {
    return 0;
  }
  const bool spawns = text.find("BuskitSpanwerMenu") != std::string::npos ||
                      text.find("TempScript") != std::string::npos;
  engine.RunFrames(spawns ? kSpawnerFramesPlayed : kFramesPlayed);
  // However the copies went, the scene stays inside the run-time caps (plus one copy's build).
  if (engine.liveObjects() > kMaxLiveObjects + kMaxObjectsPerLoad) __builtin_trap();
  return 0;
}
