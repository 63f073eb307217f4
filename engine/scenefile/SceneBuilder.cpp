#include "engine/scenefile/SceneBuilder.h"

#include <fstream>
#include <sstream>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/scenefile/LoadContext.h"

namespace engine {
namespace {

const char* const kObjectKeys[] = {"name",     "id",    "tag",        "active",  "position",
                                   "rotation", "scale", "components", "children"};

bool IsObjectKey(const std::string& k) {
  for (const char* key : kObjectKeys)
    if (k == key) return true;
  return false;
}

void ReadComponent(const Json& node, LoadContext& ctx, GameObject& object) {
  if (!node.is_object()) ctx.Fail("a component must be an object with a \"type\"");
  if (!node.contains("type") || !node["type"].is_string())
    ctx.Fail("a component needs a \"type\" string");
  const std::string typeName = node["type"].get<std::string>();
  const TypeInfo* type = ctx.engine().types().Find(typeName);
  if (!type) {
    auto scope = ctx.Enter("type");
    ctx.Fail("unknown component type \"" + typeName + "\"");
  }
  Component& c = object.AddComponent(*type);
  for (const auto& [key, value] : node.items()) {
    if (key == "type") continue;
    auto scope = ctx.Enter(key);
    if (key == "enabled") {
      bool e = true;
      FieldCodec<bool>::Read(value, ctx, e);
      c.SetEnabled(e);
      continue;
    }
    const FieldInfo* field = type->FindField(key);
    if (!field) ctx.Fail("unknown field \"" + key + "\" of " + typeName);
    field->read(c, value, ctx);
  }
}

}  // namespace

GameObject& BuildObject(const Json& node, LoadContext& ctx, GameObject* parent) {
  if (!node.is_object()) ctx.Fail("an object must be a JSON object");
  for (const auto& [key, value] : node.items()) {
    if (!IsObjectKey(key)) {
      auto scope = ctx.Enter(key);
      ctx.Fail("unknown object key \"" + key + "\"");
    }
  }
  std::string name = "GameObject";
  if (node.contains("name")) {
    auto scope = ctx.Enter("name");
    FieldCodec<std::string>::Read(node["name"], ctx, name);
  }
  GameObject& o = ctx.engine().CreateObject(name, parent);
  if (node.contains("id")) {
    auto scope = ctx.Enter("id");
    std::string id;
    FieldCodec<std::string>::Read(node["id"], ctx, id);
    ctx.RegisterId(id, o);
  }
  if (node.contains("tag")) {
    auto scope = ctx.Enter("tag");
    std::string tag;
    FieldCodec<std::string>::Read(node["tag"], ctx, tag);
    o.SetTag(tag);
  }
  if (node.contains("position")) {
    auto scope = ctx.Enter("position");
    glm::vec3 p{0};
    FieldCodec<glm::vec3>::Read(node["position"], ctx, p);
    o.transform().SetLocalPosition(p);
  }
  if (node.contains("rotation")) {
    auto scope = ctx.Enter("rotation");
    const Json& r = node["rotation"];
    glm::vec3 e{0};
    if (r.is_number())
      e.z = r.get<float>();
    else
      FieldCodec<glm::vec3>::Read(r, ctx, e);
    o.transform().SetLocalEulerAngles(e);
  }
  if (node.contains("scale")) {
    auto scope = ctx.Enter("scale");
    const Json& s = node["scale"];
    glm::vec3 v{1};
    if (s.is_number()) {
      v = glm::vec3(s.get<float>());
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
  return o;
}

Json ReadJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw ContentError(file.string(), "", "cannot open file");
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    return Json::parse(ss.str());
  } catch (const Json::parse_error& e) {
    throw ContentError(file.string(), "", std::string("malformed JSON: ") + e.what());
  }
}

}  // namespace engine
