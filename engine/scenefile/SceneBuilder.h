#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class GameObject;
class LoadContext;
using Json = nlohmann::json;

// Builds an object tree from scene data. Lifecycle calls are the caller's business: the tree is
// built while the engine holds them back, so every field is set before the first Awake.
GameObject& BuildObject(const Json& node, LoadContext& ctx, GameObject* parent);

}  // namespace engine
