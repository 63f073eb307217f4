/*
 * Builds live GameObjects from parsed JSON, depth first. BuildObject checks the keys, creates the
 * object, then applies its transform, components and children, which come back to BuildObject. A
 * node with "include" goes to BuildInclude instead, which builds the template the same way and
 * lays the entry's own keys and overrides on top. The LoadContext carries the JSON path, ids and
 * counts through the recursion. A failure throws and leaves the half-built objects to the caller,
 * who also resolves references once the tree is complete.
 */
#include "engine/scenefile/SceneBuilder.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/LoadContext.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// BuildObject and BuildInclude reject keys outside this list, the latter also taking "include" and
// "overrides", so a new object key must be added here as well as read.
const char* const kObjectKeys[] = {"name",     "id",    "tag",        "active",  "position",
                                   "rotation", "scale", "components", "children"};
// Keys an override may set on an object besides its components' fields.
const char* const kOverrideKeys[] = {"tag", "active", "position", "rotation", "scale"};

template <size_t N>
bool IsOneOf(const std::string& k, const char* const (&keys)[N]) {
  for (const char* key : keys)
    if (k == key) return true;
  return false;
}

// The fields of `node` (all keys but "type") onto a component of `type`.
void ReadFields(const Json& node, LoadContext& ctx, Component& c, const TypeInfo& type) {
  // nlohmann::json keeps its keys sorted, so fields are set in key order, not in the order the
  // file gives them; a setter must not count on an earlier line of the file having run.
  for (const auto& [key, value] : node.items()) {
    if (key == "type") continue;
    // The scope needs a name: it lasts until the end of the iteration, so a failure below reports
    // this key in its path, and an unnamed temporary would end at once.
    auto scope = ctx.Enter(key);
    // Handled here for all component types, ahead of the field lookup, so a reflected field called
    // "enabled" would not be reached.
    if (key == "enabled") {
      bool e = true;
      FieldCodec<bool>::Read(value, ctx, e);
      c.SetEnabled(e);
      continue;
    }
    const FieldInfo* field = type.FindField(key);
    if (!field) ctx.Fail("unknown field \"" + Excerpt(key) + "\" of " + type.name);
    LoadContext::RangeScope range(ctx, field->range);
    try {
      field->read(c, value, ctx);
    } catch (const ContentError&) {
      // A ContentError already names its place. It is also a std::exception, so without this
      // clause the next one would wrap it in a second message.
      throw;
    } catch (const std::exception& e) {
      // A field's setter refusing the value (nlohmann, the filesystem, a size) is the content's
      // fault like any other: a clean error, never a crash.
      ctx.Fail("the value could not be set: " + Excerpt(e.what(), 200));
    }
  }
}

void ReadComponent(const Json& node, LoadContext& ctx, GameObject& object) {
  if (!node.is_object()) ctx.Fail("a component must be an object with a \"type\"");
  if (!node.contains("type") || !node["type"].is_string())
    ctx.Fail("a component needs a \"type\" string");
  const std::string typeName = node["type"].get<std::string>();
  const TypeInfo* type = ctx.engine().types().Find(typeName);
  if (!type) {
    auto scope = ctx.Enter("type");
    ctx.Fail("unknown component type \"" + Excerpt(typeName) + "\"");
  }
  Component& c = object.AddComponent(*type);
  if (dynamic_cast<Rigidbody2D*>(&c)) ctx.CountBody();
  ReadFields(node, ctx, c, *type);
}

// The caller must know that `key` is present: operator[] on a const Json object is undefined for a
// missing key.
std::string ReadString(const Json& node, const char* key, LoadContext& ctx) {
  auto scope = ctx.Enter(key);
  std::string s;
  FieldCodec<std::string>::Read(node[key], ctx, s);
  return s;
}

// tag, position, rotation, scale and active, where `node` gives them.
void ReadTransformAndFlags(const Json& node, LoadContext& ctx, GameObject& o) {
  // Absent keys leave the object as it is, which lets an include or override change the position
  // and keep the template's scale.
  if (node.contains("tag")) o.SetTag(ReadString(node, "tag", ctx));
  if (node.contains("position")) {
    auto scope = ctx.Enter("position");
    LoadContext::RangeScope range(ctx, kLength);
    glm::vec3 p{0};
    FieldCodec<glm::vec3>::Read(node["position"], ctx, p);
    o.transform().SetLocalPosition(p);
  }
  if (node.contains("rotation")) {
    auto scope = ctx.Enter("rotation");
    LoadContext::RangeScope range(ctx, kAngle);
    const Json& r = node["rotation"];
    glm::vec3 e{0};
    // A bare number turns about z: 90 becomes (0, 0, 90).
    if (r.is_number())
      e.z = static_cast<float>(ctx.ReadNumber(r));
    else
      FieldCodec<glm::vec3>::Read(r, ctx, e);
    o.transform().SetLocalEulerAngles(e);
  }
  if (node.contains("scale")) {
    auto scope = ctx.Enter("scale");
    LoadContext::RangeScope range(ctx, kScale);
    const Json& s = node["scale"];
    glm::vec3 v{1};
    // A bare number scales all three axes, so 2 gives (2, 2, 2), while the pair [2, 3] gives (2,
    // 3, 1) because z is put back to 1.
    if (s.is_number()) {
      v = glm::vec3(static_cast<float>(ctx.ReadNumber(s)));
    } else {
      FieldCodec<glm::vec3>::Read(s, ctx, v);
      if (s.size() == 2) v.z = 1;
    }
    o.transform().SetLocalScale(v);
  }
  if (node.contains("active")) {
    auto scope = ctx.Enter("active");
    bool a = true;
    FieldCodec<bool>::Read(node["active"], ctx, a);
    o.SetActive(a);
  }
}

void ReadComponentsAndChildren(const Json& node, LoadContext& ctx, GameObject& o) {
  if (node.contains("components")) {
    auto scope = ctx.Enter("components");
    const Json& comps = node["components"];
    if (!comps.is_array()) ctx.Fail("expected an array of components");
    for (size_t i = 0; i < comps.size(); ++i) {
      auto s = ctx.Enter(i);
      ReadComponent(comps[i], ctx, o);
    }
  }
  if (node.contains("children")) {
    auto scope = ctx.Enter("children");
    const Json& kids = node["children"];
    if (!kids.is_array()) ctx.Fail("expected an array of objects");
    for (size_t i = 0; i < kids.size(); ++i) {
      auto s = ctx.Enter(i);
      BuildObject(kids[i], ctx, &o);
    }
  }
}

// The objects under `root` at a slash-separated path of names ("." is the root itself).
std::vector<GameObject*> FindByPath(GameObject& root, const std::string& path) {
  // Holds all objects matching the path so far. Same-named siblings are all followed, which is how
  // ApplyOverride can tell an ambiguous path from a missing one.
  std::vector<GameObject*> at{&root};
  if (path == ".") return at;
  size_t from = 0;
  while (from <= path.size()) {
    // For "HUD/Restart" the first slash is at 3 and `from` becomes 4; then none is found, min
    // gives 11, and `from` = 12 ends the loop. Without min, npos + 1 would wrap to 0 and start
    // over.
    const size_t slash = std::min(path.find('/', from), path.size());
    const std::string name = path.substr(from, slash - from);
    std::vector<GameObject*> next;
    for (GameObject* o : at)
      for (const auto& child : o->children())
        if (child->name() == name) next.push_back(child.get());
    at = std::move(next);
    from = slash + 1;
  }
  return at;
}

// One entry of an include's "overrides": {"HUD/Restart": {"active": false,
// "RectTransform": {"anchoredPosition": [-85, -85]}}}. Values are read as the including file's
// own data: its references, its ids.
void ApplyOverride(const std::string& path, const Json& value, LoadContext& ctx, GameObject& root,
                   const std::string& templateName) {
  // The include's own name and children are already in place, so objects added by the including
  // entry are found too and can make a path ambiguous.
  const std::vector<GameObject*> found = FindByPath(root, path);
  if (found.empty())
    ctx.Fail("template \"" + templateName + "\" has no object \"" + Excerpt(path) + "\"");
  if (found.size() > 1)
    ctx.Fail("\"" + Excerpt(path) + "\" names " + std::to_string(found.size()) +
             " objects of template \"" + templateName + "\"");
  GameObject& o = *found.front();
  if (!value.is_object())
    ctx.Fail("an override is an object of fields by component type, e.g. {\"Image\": {...}}");
  ReadTransformAndFlags(value, ctx, o);
  for (const auto& [key, fields] : value.items()) {
    if (IsOneOf(key, kOverrideKeys)) continue;
    auto scope = ctx.Enter(key);
    // What is left of the object keys here is name, id, components and children. They get their
    // own message instead of being looked up as component types.
    if (IsOneOf(key, kObjectKeys))
      ctx.Fail("an override cannot change \"" + Excerpt(key) +
               "\"; add objects in the including file");
    Component* target = nullptr;
    // The first component of the type is taken; a second one of the same type on the object cannot
    // be reached by an override.
    for (const auto& c : o.components())
      if (c->type().name == key) {
        target = c.get();
        break;
      }
    if (!target)
      ctx.Fail("object \"" + Excerpt(path) + "\" of template \"" + templateName + "\" has no " +
               Excerpt(key) + " component");
    if (!fields.is_object()) ctx.Fail("expected an object of fields");
    ReadFields(fields, ctx, *target, target->type());
  }
}

// {"include": "LevelHUD", "id": "hud", "overrides": {...}, ...object keys}: a copy of the
// template, then the entry's own keys as for any object (name, tag, position, ... replace the
// template's; components and children are added after the template's), then the overrides.
GameObject& BuildInclude(const Json& node, LoadContext& ctx, GameObject* parent) {
  for (const auto& [key, value] : node.items()) {
    if (!IsOneOf(key, kObjectKeys) && key != "include" && key != "overrides") {
      auto scope = ctx.Enter(key);
      ctx.Fail("unknown include key \"" + Excerpt(key) + "\"");
    }
  }
  const std::string templateName = ReadString(node, "include", ctx);
  {
    auto scope = ctx.Enter("include");
    ctx.CountInclude();
  }
  if (const std::string bad = CheckContentName(templateName, "a template name"); !bad.empty()) {
    auto scope = ctx.Enter("include");
    ctx.Fail(bad);
  }
  const auto& chain = ctx.includeChain();
  // The chain holds the templates being built around this entry. With A and B in it, an include of
  // A fails with "A -> B -> A" instead of recursing.
  if (std::find(chain.begin(), chain.end(), templateName) != chain.end()) {
    std::string cycle;
    for (const auto& t : chain) cycle += t + " -> ";
    auto scope = ctx.Enter("include");
    ctx.Fail("templates include each other: " + cycle + templateName);
  }
  const Json* tree = nullptr;
  try {
    // A null result means there is no such file, and a throw means the file is broken. Both are
    // reported at this entry's "include" key, so the message leads to the including file.
    tree = ctx.engine().FindTemplate(templateName);
  } catch (const ContentError& e) {
    auto scope = ctx.Enter("include");
    ctx.Fail("template \"" + templateName + "\" is broken: " + e.what());
  }
  if (!tree) {
    auto scope = ctx.Enter("include");
    ctx.Fail("missing template \"" + templateName + "\" (" +
             ctx.resources().PathOf("templates", templateName + ".json").string() + ")");
  }
  std::string id;
  if (node.contains("id")) {
    id = ReadString(node, "id", ctx);
    // Checked before the template is built, though the id can be registered only once there is an
    // object to give it to.
    if (ctx.FindId(id)) {
      auto scope = ctx.Enter("id");
      ctx.Fail("duplicate id \"" + Excerpt(id) + "\"");
    }
  }
  GameObject* built = nullptr;
  {
    // The block ends the template scope before the id, own keys and overrides are read, since
    // those belong to the including file.
    LoadContext::TemplateScope inside(ctx, templateName, id);
    built = &BuildObject(*tree, ctx, parent);
  }
  GameObject& o = *built;
  if (!id.empty()) {
    auto scope = ctx.Enter("id");
    ctx.RegisterId(id, o);
  }
  if (node.contains("name")) o.SetName(ReadString(node, "name", ctx));
  ReadTransformAndFlags(node, ctx, o);
  ReadComponentsAndChildren(node, ctx, o);
  // Overrides come last and so win over the entry's own keys: position [1, 0] on the entry and [2,
  // 0] under "." leaves the root at x = 2.
  if (node.contains("overrides")) {
    auto scope = ctx.Enter("overrides");
    const Json& overrides = node["overrides"];
    if (!overrides.is_object()) ctx.Fail("expected an object of overrides by object path");
    for (const auto& [path, value] : overrides.items()) {
      auto s = ctx.Enter(path);
      ApplyOverride(path, value, ctx, o, templateName);
    }
  }
  return o;
}

}  // namespace

GameObject& BuildObject(const Json& node, LoadContext& ctx, GameObject* parent) {
  // Taken before the include branch, so an include uses two levels of depth, one for the entry and
  // one for the template's root.
  LoadContext::DepthScope depth(ctx);
  if (!node.is_object()) ctx.Fail("an object must be a JSON object");
  // Must come before the key check, which would refuse "include" and "overrides". A template's
  // root may itself be an include.
  if (node.contains("include")) return BuildInclude(node, ctx, parent);
  for (const auto& [key, value] : node.items()) {
    if (!IsOneOf(key, kObjectKeys)) {
      auto scope = ctx.Enter(key);
      ctx.Fail("unknown object key \"" + Excerpt(key) + "\"");
    }
  }
  const std::string name = node.contains("name") ? ReadString(node, "name", ctx) : "GameObject";
  // Reached once per real object: an include entry returns above and is counted through its
  // template's root. The keys are checked by now, so an unknown one fails before this object is
  // created.
  ctx.CountObject();
  GameObject& o = ctx.engine().CreateObject(name, parent);
  if (node.contains("id")) {
    const std::string id = ReadString(node, "id", ctx);
    auto scope = ctx.Enter("id");
    ctx.RegisterId(id, o);
  }
  ReadTransformAndFlags(node, ctx, o);
  ReadComponentsAndChildren(node, ctx, o);
  return o;
}

}  // namespace engine
