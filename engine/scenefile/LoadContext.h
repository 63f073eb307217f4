#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Resources.h"

namespace engine {

class Component;
class Engine;
class GameObject;
using Json = nlohmann::json;

// A broken scene, template or asset: names the file, the JSON path and the reason.
class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string path, std::string reason);
  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string file_, path_, reason_;
};

// State of one scene or template load: where in the file we are, the ids seen so far and the
// references to resolve once every object exists.
class LoadContext {
 public:
  LoadContext(Engine& engine, std::string file);

  Engine& engine() const { return engine_; }
  const std::string& file() const { return file_; }

  // JSON path bookkeeping for error messages, e.g. /objects/2/components/0/radius.
  class Scope {
   public:
    Scope(LoadContext& ctx, std::string part);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    LoadContext& ctx_;
  };
  Scope Enter(const std::string& key) { return Scope(*this, key); }
  Scope Enter(size_t index) { return Scope(*this, std::to_string(index)); }
  std::string Path() const;
  [[noreturn]] void Fail(const std::string& reason) const;

  void RegisterId(const std::string& id, GameObject& object);
  GameObject* FindId(const std::string& id) const;

  // Object references are resolved after the whole tree is built.
  void ReadObjectRef(const Json& j, std::function<void(GameObject*)> assign);
  void ReadComponentRef(const Json& j, std::function<bool(Component*)> assign,
                        std::function<Component*(GameObject&)> findDefault);
  void ResolveReferences();
  static Json DescribeObject(const GameObject* o);
  static Json DescribeComponent(const Component* c);

  template <class T>
  std::shared_ptr<T> LoadAsset(const std::string& name) {
    std::string error;
    auto asset = resources().template Get<T>(name, error);
    if (!asset) Fail(error.empty() ? "missing asset \"" + name + "\"" : error);
    return asset;
  }
  Resources& resources() const;

 private:
  struct Pending {
    std::string path;
    std::string id;
    std::function<void(GameObject&)> apply;
  };
  Engine& engine_;
  std::string file_;
  std::vector<std::string> path_;
  std::map<std::string, GameObject*> ids_;
  std::vector<Pending> pending_;
};

}  // namespace engine
