// Engine's scene and template loading: files are read here and built by the scene builder, with
// lifecycle calls held back until the whole tree and its references exist. Not in Engine.cpp
// because it needs the builder, and engine/core never includes engine/scenefile.
#include <algorithm>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/InstanceLimits.h"
#include "engine/core/LoadContext.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scenefile/SceneBuilder.h"
#include "engine/store/Store.h"

namespace engine {

GameObject& Engine::InstantiateJson(const Json& tree, const std::string& file, GameObject* parent,
                                    std::shared_ptr<const GameObject::InstanceChain> chain) {
  LoadContext ctx(*this, file);
  ++constructing_;
  GameObject* built = nullptr;
  try {
    built = &BuildObject(tree, ctx, parent);
    ctx.ResolveReferences();
    if (chain) {
      // Every object of the copy knows it, so a spawner anywhere in it is seen.
      std::vector<GameObject*> todo{built};
      while (!todo.empty()) {
        GameObject* o = todo.back();
        todo.pop_back();
        o->instanceChain_ = chain;
        for (const auto& child : o->children_) todo.push_back(child.get());
      }
    }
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
  if (const std::string outside = resources_.CheckInside("templates", path); !outside.empty())
    throw ContentError(path.string(), "", outside);
  Json tree = ReadJsonFile(path);
  // The generator's "generatedBy" note at the top of a template file is for people only.
  if (const auto note = tree.find("generatedBy"); note != tree.end() && note->is_string())
    tree.erase(note);
  return &templates_.emplace(name, std::move(tree)).first->second;
}

std::string Engine::RefuseInstance(const std::string& templateName, const GameObject* parent,
                                   GameObject::InstanceChain& chain) const {
  // The copy is made from the copies that the acting component and the parent belong to.
  const GameObject::InstanceChain* from[] = {
      acting_ ? &acting_->gameObject().instanceChain() : nullptr,
      parent ? &parent->instanceChain() : nullptr};
  for (const GameObject::InstanceChain* c : from) {
    if (!c) continue;
    if (std::find(c->begin(), c->end(), templateName) != c->end())
      return "it would be copied inside its own copy";
    if (c->size() > chain.size()) chain = *c;
  }
  if (chain.size() >= kMaxInstanceDepth)
    return "copies nest more than " + std::to_string(kMaxInstanceDepth) + " deep";
  chain.push_back(templateName);
  if (liveObjects_ >= kMaxLiveObjects)
    return "the scene has " + std::to_string(kMaxLiveObjects) + " live objects";
  if (physics_->bodyCount() >= kMaxLiveBodies)
    return "the scene has " + std::to_string(kMaxLiveBodies) + " bodies";
  if (physics_->colliderCount() >= kMaxLiveColliders)
    return "the scene has " + std::to_string(kMaxLiveColliders) + " colliders";
  return {};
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
    auto chain = std::make_shared<GameObject::InstanceChain>();
    if (const std::string why = RefuseInstance(templateName, parent, *chain); !why.empty()) {
      // Once per template and reason: a spawner refused every frame must not flood the log.
      Log::WarnOnce("instance " + templateName + why,
                    "template \"" + Excerpt(templateName) + "\" not copied: " + why);
      return nullptr;
    }
    return &InstantiateJson(*tree, path.string(), parent, std::move(chain));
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
  // A file given on the command line may be anywhere; names from scenes stay in content/.
  if (nameOrFile.size() <= 5 || !nameOrFile.ends_with(".json")) return LoadNamedScene(nameOrFile);
  const Json j = ReadJsonFile(nameOrFile);
  std::string name = std::filesystem::path(nameOrFile).stem().string();
  if (j.is_object() && j.contains("name") && j["name"].is_string())
    name = j["name"].get<std::string>();
  LoadSceneJson(j, name, nameOrFile);
}

void Engine::LoadNamedScene(const std::string& name) {
  if (const std::string bad = CheckContentName(name, "a scene name"); !bad.empty())
    throw ContentError("scenes/" + Excerpt(name) + ".json", "", bad);
  const std::filesystem::path path = ScenePath(name);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec))
    throw ContentError(path.string(), "", "no scene named \"" + Excerpt(name) + "\"");
  if (const std::string outside = resources_.CheckInside("scenes", path); !outside.empty())
    throw ContentError(path.string(), "", outside);
  LoadSceneJson(ReadJsonFile(path), name, path.string());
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
