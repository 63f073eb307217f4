#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>

namespace engine {

class Engine;

// The state of a run as JSON: active scene, frame, game time, store, log lines and every
// object (path, name, tag, active, world position and rotation, body type, components with
// their registered fields).
nlohmann::json DumpState(Engine& engine);
bool WriteStateDump(Engine& engine, const std::filesystem::path& file);

}  // namespace engine
