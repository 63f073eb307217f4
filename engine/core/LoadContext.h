#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/FieldRange.h"
#include "engine/core/Resources.h"

namespace engine {

class Component;
class Engine;
class GameObject;
using Json = nlohmann::json;

// Longest asset, template or scene name: names become file names, and the filesystem refuses
// long ones.
constexpr size_t kMaxContentName = 128;
// An empty string when `name` may be looked up as a file, else why not.
std::string CheckContentName(std::string_view name, std::string_view what);

// Deepest nesting of objects (children, includes) a scene or template may have.
constexpr int kMaxObjectDepth = 64;
// What one scene file or template copy may build, includes expanded: the busiest shipped level
// has under 200 objects, 10 includes and 4 bodies when it loads. Bodies are held to fewer
// because bodies piled on one spot cost Box2D the square of their number: 200 circles on one
// point play at about 10 ms a frame, 500 at over 100 ms.
constexpr int kMaxObjectsPerLoad = 10'000;
constexpr int kMaxIncludesPerLoad = 1'000;
constexpr int kMaxBodiesPerLoad = 200;

// State of one scene or template load: where in the file we are, the ids seen so far and the
// references to resolve once every object exists.
//
// Ids are local to the file that names them. Inside an included template they live under the
// include's id ("hud" + "gauge" is "hud/gauge"), so references inside a template find its own
// copy and the including file reaches into it with "hud/gauge".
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

  // Numbers read while a RangeScope lives must lie in its range; outside one, in kAnyNumber.
  class RangeScope {
   public:
    RangeScope(LoadContext& ctx, const FieldRange& range);
    ~RangeScope();
    RangeScope(const RangeScope&) = delete;
    RangeScope& operator=(const RangeScope&) = delete;

   private:
    LoadContext& ctx_;
    const FieldRange* previous_;
  };
  // A JSON number checked against the current range: finite, inside it, whole if asked.
  double ReadNumber(const nlohmann::json& j, bool whole = false);

  // Objects nest at most kMaxObjectDepth deep.
  class DepthScope {
   public:
    explicit DepthScope(LoadContext& ctx);
    ~DepthScope();
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

   private:
    LoadContext& ctx_;
  };

  // Building the objects of an included template: its JSON path shows as "/objects/3[LevelHUD]/..."
  // and its ids go under `id` (a fresh hidden name when the include has none).
  class TemplateScope {
   public:
    TemplateScope(LoadContext& ctx, const std::string& templateName, const std::string& id);
    ~TemplateScope();
    TemplateScope(const TemplateScope&) = delete;
    TemplateScope& operator=(const TemplateScope&) = delete;

   private:
    LoadContext& ctx_;
    std::string prefix_;
  };
  // Each counts one more of its kind built by this load; past its cap the load fails.
  void CountObject();
  void CountInclude();
  void CountBody();

  // Templates being included, outermost first (a template that includes itself is a cycle).
  const std::vector<std::string>& includeChain() const { return includes_; }

  // Ids are written without the namespace; '/' only appears in references.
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
    std::string error = CheckContentName(name, "an asset name");
    if (!error.empty()) Fail(error);
    std::shared_ptr<T> asset;
    try {
      asset = resources().template Get<T>(name, error);
    } catch (const ContentError&) {
      throw;
    } catch (const std::exception& e) {
      Fail("asset \"" + Excerpt(name) + "\" could not be read: " + Excerpt(e.what(), 200));
    }
    if (!asset) Fail(error.empty() ? "missing asset \"" + Excerpt(name) + "\"" : error);
    return asset;
  }
  Resources& resources() const;

 private:
  struct Pending {
    std::string path;
    std::string id;   // as written
    std::string key;  // with the namespace it was written in
    std::function<void(GameObject&)> apply;
  };
  Engine& engine_;
  std::string file_;
  std::vector<std::string> path_;
  std::vector<std::string> includes_;
  std::string idPrefix_;  // "" in the file itself, "hud/" inside the include "hud"
  const FieldRange* range_ = nullptr;
  int depth_ = 0;
  int anonymousIncludes_ = 0;
  int objects_ = 0;
  int includeCount_ = 0;
  int bodies_ = 0;
  std::map<std::string, GameObject*> ids_;
  std::vector<Pending> pending_;
};

}  // namespace engine
