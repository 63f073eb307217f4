#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/FieldRange.h"

namespace engine {

class Component;
class Engine;
class LoadContext;
using Json = nlohmann::json;

// One field of a component type as scene data and state dumps see it.
struct FieldInfo {
  std::string name;
  FieldRange range;  // numbers read for it must lie inside
  std::function<void(Component&, const Json&, LoadContext&)> read;
  std::function<Json(const Component&)> write;
};

struct MethodInfo {
  std::string name;
  std::function<void(Component&)> call;
};

// The per-frame methods a type overrides; the engine's loops skip the rest without touching them.
enum FrameCalls : uint8_t {
  kCallsFixedUpdate = 1,
  kCallsUpdate = 2,
  kCallsLateUpdate = 4,
  kCallsAll = kCallsFixedUpdate | kCallsUpdate | kCallsLateUpdate,
};

// Found from the declarations: &T::Update names Component's own method unless T or a class
// between them declares one.
template <class T>
constexpr uint8_t FrameCallsOf() {
  using Inherited = void (Component::*)();
  return (std::is_same_v<decltype(&T::FixedUpdate), Inherited> ? 0 : kCallsFixedUpdate) |
         (std::is_same_v<decltype(&T::Update), Inherited> ? 0 : kCallsUpdate) |
         (std::is_same_v<decltype(&T::LateUpdate), Inherited> ? 0 : kCallsLateUpdate);
}

struct TypeInfo {
  std::string name;
  uint8_t frameCalls = kCallsAll;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;
};

template <class T>
class TypeBuilder;

// Every component type the scene files may name, with its fields and callable methods.
class TypeRegistry {
 public:
  // T must declare `static void Reflect(TypeBuilder<T>&)`.
  template <class T>
  void Register(std::string name);

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  std::vector<std::string> Names() const;

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::map<std::string, TypeInfo*, std::less<>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
};

// Looks up the registration of T (asserting it exists, with a message naming the type).
template <class T>
const TypeInfo& TypeOf(Engine& engine);
const TypeInfo& RequireType(Engine& engine, std::type_index type);

}  // namespace engine

#include "engine/core/FieldCodec.h"

namespace engine {

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // A field read from scene data and written to state dumps; its numbers lie in `range`.
  template <class F>
  TypeBuilder& Field(std::string name, F T::*member, const FieldRange& range = kAnyNumber) {
    info_.fields.push_back(FieldInfo{std::move(name), range,
                                     [member](Component& c, const Json& j, LoadContext& ctx) {
                                       FieldCodec<F>::Read(j, ctx, static_cast<T&>(c).*member);
                                     },
                                     [member](const Component& c) {
                                       return FieldCodec<F>::Write(static_cast<const T&>(c).*
                                                                   member);
                                     }});
    return *this;
  }
  // A field with custom accessors (for properties kept elsewhere).
  template <class F>
  TypeBuilder& Property(std::string name, std::function<F(const T&)> get,
                        std::function<void(T&, F)> set, const FieldRange& range = kAnyNumber) {
    info_.fields.push_back(FieldInfo{
        std::move(name), range,
        [set](Component& c, const Json& j, LoadContext& ctx) {
          F value{};
          FieldCodec<F>::Read(j, ctx, value);
          set(static_cast<T&>(c), std::move(value));
        },
        [get](const Component& c) { return FieldCodec<F>::Write(get(static_cast<const T&>(c))); }});
    return *this;
  }
  // A method callable by name: delayed calls and button clicks.
  TypeBuilder& Method(std::string name, void (T::*method)()) {
    info_.methods.push_back(
        MethodInfo{std::move(name), [method](Component& c) { (static_cast<T&>(c).*method)(); }});
    return *this;
  }
  // Inherit the fields and methods registered for a base class.
  template <class B>
  TypeBuilder& Base() {
    TypeInfo tmp;
    TypeBuilder<B> b(tmp);
    B::Reflect(b);
    for (auto& f : tmp.fields) info_.fields.push_back(std::move(f));
    for (auto& m : tmp.methods) info_.methods.push_back(std::move(m));
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class T>
void TypeRegistry::Register(std::string name) {
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = typeid(T);
  info->create = [] { return std::make_unique<T>(); };
  info->frameCalls = FrameCallsOf<T>();
  TypeBuilder<T> builder(*info);
  T::Reflect(builder);
  byName_[info->name] = info.get();
  byType_[info->type] = info.get();
  types_.push_back(std::move(info));
}

template <class T>
const TypeInfo& TypeOf(Engine& engine) {
  return RequireType(engine, typeid(T));
}

}  // namespace engine
