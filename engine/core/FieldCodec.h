#pragma once
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/LoadContext.h"

namespace engine {

class Component;
class GameObject;
using Json = nlohmann::json;

// Reads a field's value from scene data and writes it to a state dump.
// Specialise for new field types; assets (types with a static Load) and handles are generic.
template <class T, class Enable = void>
struct FieldCodec;

// Deduced G keeps the call dependent, so GameObject may still be incomplete here.
template <class C, class G>
Component* FindComponentOn(G& object) {
  return object.template GetComponent<C>();
}

template <>
struct FieldCodec<bool> {
  static void Read(const Json& j, LoadContext& ctx, bool& v) {
    if (!j.is_boolean()) ctx.Fail("expected true or false");
    v = j.get<bool>();
  }
  static Json Write(bool v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  // Finite and inside the field's range (LoadContext::ReadNumber), and inside what T holds.
  static void Read(const Json& j, LoadContext& ctx, T& v) {
    const double d = ctx.ReadNumber(j, std::is_integral_v<T>);
    if (d < static_cast<double>(std::numeric_limits<T>::lowest()) ||
        d > static_cast<double>(std::numeric_limits<T>::max()))
      ctx.Fail(ExcerptValue(j) + " does not fit the field");
    v = static_cast<T>(d);
  }
  static Json Write(T v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const Json& j, LoadContext& ctx, std::string& v) {
    if (!j.is_string()) ctx.Fail("expected a string");
    v = j.get<std::string>();
  }
  static Json Write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<glm::vec2> {
  static void Read(const Json& j, LoadContext& ctx, glm::vec2& v);
  static Json Write(const glm::vec2& v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<glm::vec3> {
  static void Read(const Json& j, LoadContext& ctx, glm::vec3& v);
  static Json Write(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldCodec<Color> {
  // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
  static void Read(const Json& j, LoadContext& ctx, Color& v);
  static Json Write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const Json& j, LoadContext& ctx, std::vector<T>& v) {
    if (!j.is_array()) ctx.Fail("expected an array");
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      auto scope = ctx.Enter(i);
      FieldCodec<T>::Read(j[i], ctx, v[i]);
    }
  }
  static Json Write(const std::vector<T>& v) {
    Json out = Json::array();
    for (const auto& e : v) out.push_back(FieldCodec<T>::Write(e));
    return out;
  }
};

// {"ref": "id"} names an object of the same scene or template; null leaves the handle empty.
template <>
struct FieldCodec<Handle<GameObject>> {
  static void Read(const Json& j, LoadContext& ctx, Handle<GameObject>& v);
  static Json Write(const Handle<GameObject>& v);
};

// {"ref": "id"} or {"ref": "id", "component": "Slider"}: the component of that type on the object.
template <class C>
struct FieldCodec<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static void Read(const Json& j, LoadContext& ctx, Handle<C>& v) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    ctx.ReadComponentRef(
        j,
        [&v](Component* c) -> bool {
          auto* typed = dynamic_cast<C*>(c);
          v = Handle<C>(typed);
          return typed != nullptr;
        },
        [](GameObject& o) -> Component* { return FindComponentOn<C>(o); });
  }
  static Json Write(const Handle<C>& v) { return LoadContext::DescribeComponent(v.get()); }
};

// Assets are loaded by name through the engine's resources: any type with
// `static std::shared_ptr<T> Load(Resources&, const std::string& name, std::string& error)`.
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::void_t<decltype(&T::Load)>> {
  static void Read(const Json& j, LoadContext& ctx, std::shared_ptr<T>& v) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_string()) ctx.Fail("expected an asset name");
    v = ctx.template LoadAsset<T>(j.get<std::string>());
  }
  static Json Write(const std::shared_ptr<T>& v) {
    return v ? Json(v->AssetName()) : Json(nullptr);
  }
};

}  // namespace engine
