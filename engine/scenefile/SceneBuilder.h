#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class GameObject;
class LoadContext;
using Json = nlohmann::json;

// Builds an object tree from scene data. Lifecycle calls are the caller's business: the tree is
// built while the engine holds them back, so every field is set before the first Awake.
GameObject& BuildObject(const Json& node, LoadContext& ctx, GameObject* parent);

// Reads a JSON file; throws ContentError with line and column for malformed JSON.
Json ReadJsonFile(const std::filesystem::path& file);

}  // namespace engine
