// Engine's scene and template loading: files are read here and built by the scene builder, with
// lifecycle calls held back until the whole tree and its references exist. Not in Engine.cpp
// because it needs the builder, and engine/core never includes engine/scenefile.
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/LoadContext.h"
#include "engine/log/Log.h"
#include "engine/scenefile/SceneBuilder.h"
#include "engine/store/Store.h"

namespace engine {

GameObject& Engine::InstantiateJson(const Json& tree, const std::string& file, GameObject* parent) {
  LoadContext ctx(*this, file);
  ++constructing_;
  GameObject* built = nullptr;
  try {
    built = &BuildObject(tree, ctx, parent);
    ctx.ResolveReferences();
  } catch (...) {
    --constructing_;
    if (built) {
      DestroyNow(*built);
      auto& from = built->parent_ ? built->parent_->children_ : roots_;
      std::erase_if(from, [built](auto& p) { return p.get() == built; });
      CompactComponents();
    }
    throw;
  }
  --constructing_;
  if (!constructing_) ActivateTree(*built);
  return *built;
}

const Json* Engine::FindTemplate(const std::string& name) {
  if (auto it = templates_.find(name); it != templates_.end()) return &it->second;
  if (const std::string bad = CheckContentName(name, "a template name"); !bad.empty())
    throw ContentError("templates/" + Excerpt(name) + ".json", "", bad);
  const auto path = resources_.PathOf("templates", name + ".json");
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return nullptr;
  Json tree = ReadJsonFile(path);
  // The generator's "generatedBy" note at the top of a template file is for people only.
  if (const auto note = tree.find("generatedBy"); note != tree.end() && note->is_string())
    tree.erase(note);
  return &templates_.emplace(name, std::move(tree)).first->second;
}

GameObject* Engine::Instantiate(const std::string& templateName, GameObject* parent) {
  const auto path = resources_.PathOf("templates", templateName + ".json");
  try {
    const Json* tree = FindTemplate(templateName);
    if (!tree) {
      Log::error("missing template \"" + Excerpt(templateName) + "\" (" +
                 Excerpt(path.string(), 300) + ")");
      return nullptr;
    }
    return &InstantiateJson(*tree, path.string(), parent);
  } catch (const ContentError& e) {
    Log::error(e.what());
    return nullptr;
  }
}

GameObject* Engine::Instantiate(const std::string& templateName, const glm::vec3& position,
                                const glm::quat& rotation) {
  // Placed before its components wake, as if it had been made there.
  ++constructing_;
  GameObject* o = nullptr;
  try {
    o = Instantiate(templateName, nullptr);
  } catch (...) {
    --constructing_;
    throw;
  }
  --constructing_;
  if (!o) return nullptr;
  o->transform().SetPosition(position);
  o->transform().SetRotation(rotation);
  if (!constructing_) ActivateTree(*o);
  return o;
}

void Engine::LoadSceneNow(const std::string& nameOrFile) {
  std::filesystem::path path;
  std::string name = nameOrFile;
  if (nameOrFile.size() > 5 && nameOrFile.ends_with(".json")) {
    path = nameOrFile;
    name = std::filesystem::path(nameOrFile).stem().string();
  } else {
    if (const std::string bad = CheckContentName(nameOrFile, "a scene name"); !bad.empty())
      throw ContentError("scenes/" + Excerpt(nameOrFile) + ".json", "", bad);
    path = ScenePath(nameOrFile);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
      throw ContentError(path.string(), "", "no scene named \"" + Excerpt(nameOrFile) + "\"");
  }
  const Json j = ReadJsonFile(path);
  if (j.is_object() && j.contains("name") && j["name"].is_string() && path.string() == nameOrFile)
    name = j["name"].get<std::string>();
  LoadSceneJson(j, name, path.string());
}

void Engine::LoadSceneJson(const Json& scene, const std::string& name, const std::string& file) {
  if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
    throw ContentError(file, "/objects", "a scene needs an \"objects\" array");
  // Build the new scene beside the old one, so a broken file leaves the old scene playing.
  LoadContext ctx(*this, file);
  const size_t firstNew = roots_.size();
  ++constructing_;
  try {
    auto scope = ctx.Enter("objects");
    const Json& objs = scene["objects"];
    for (size_t i = 0; i < objs.size(); ++i) {
      auto s = ctx.Enter(i);
      BuildObject(objs[i], ctx, nullptr);
    }
    ctx.ResolveReferences();
  } catch (...) {
    --constructing_;
    for (size_t i = firstNew; i < roots_.size(); ++i) DestroyNow(*roots_[i]);
    roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(firstNew), roots_.end());
    CompactComponents();
    throw;
  }
  --constructing_;
  std::vector<std::unique_ptr<GameObject>> fresh;
  for (size_t i = firstNew; i < roots_.size(); ++i) fresh.push_back(std::move(roots_[i]));
  roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(firstNew), roots_.end());
  UnloadScene();
  // Surviving objects keep their place after the scene's own.
  std::vector<std::unique_ptr<GameObject>> persistent = std::move(roots_);
  roots_ = std::move(fresh);
  for (auto& p : persistent) roots_.push_back(std::move(p));
  activeScene_ = name;
  // A scene change is a moment to try writes that wait (the old scene's last ones included).
  if (store_->HasPending()) store_->RetryPending();
  time_.levelLoadTime = time_.time;
  time_.timeSinceLevelLoad = 0;
  std::vector<GameObject*> toWake;
  for (auto& r : roots_)
    if (!r->persistent_) toWake.push_back(r.get());
  for (GameObject* r : toWake) ActivateTree(*r);
}

}  // namespace engine
