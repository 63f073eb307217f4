/*
 * Gathers the running engine's state into one JSON value and writes it to a file as indented text.
 * DumpState only reads: it takes the scene, clock, store and log first, then visits the objects
 * and asks each component's registered fields to write themselves. WriteStateDump adds the file
 * handling and reports failure by returning false.
 */
#include "engine/scenefile/StateDump.h"

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/store/Store.h"

namespace engine {

nlohmann::json DumpState(Engine& engine) {
  Json out;
  out["scene"] = engine.activeSceneName();
  out["frame"] = engine.time().frameCount;
  out["time"] = engine.time().time;
  Json store = Json::object();
  for (const auto& [k, v] : engine.store().All()) store[k] = v;
  out["store"] = store;
  Json log = Json::array();
  for (const auto& l : Log::Lines())
    log.push_back(Json::object({{"level", LogLevelName(l.level)}, {"text", l.text}}));
  out["log"] = log;
  Json objects = Json::array();
  engine.ForEachObject(
      [&](GameObject& o) {
        Json j;
        j["path"] = o.Path();
        j["name"] = o.name();
        j["tag"] = o.tag();
        // The effective state, so an object under an inactive parent shows as inactive.
        j["active"] = o.activeInHierarchy();
        const glm::vec3 p = o.transform().position();
        j["position"] = Json::array({p.x, p.y, p.z});
        j["rotation"] = o.transform().eulerAngles().z;
        Json comps = Json::array();
        for (const auto& c : o.components()) {
          Json cj;
          cj["type"] = c->type().name;
          cj["enabled"] = c->enabled();
          for (const auto& f : c->type().fields) cj[f.name] = f.write(*c);
          // Copied up to the object so a reader needn't search its components; objects without
          // such a component have no "body" key.
          if (c->type().name == "Rigidbody2D" && cj.contains("bodyType"))
            j["body"] = cj["bodyType"];
          comps.push_back(std::move(cj));
        }
        j["components"] = std::move(comps);
        objects.push_back(std::move(j));
      },
      false);
  out["objects"] = std::move(objects);
  return out;
}

bool WriteStateDump(Engine& engine, const std::filesystem::path& file) {
  // Opened before the state is gathered, so a bad path costs nothing more; an existing file is
  // emptied.
  std::ofstream f(file);
  if (!f) {
    Log::error("cannot write the state dump to " + file.string());
    return false;
  }
  // Store keys, names and log lines are whatever bytes they are: anything that is not UTF-8
  // is written as U+FFFD rather than stopping the dump.
  f << DumpState(engine).dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  return static_cast<bool>(f);
}

}  // namespace engine
