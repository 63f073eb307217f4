/*
 * Looks up registered types by name or C++ type, and their fields and methods by name. A failed
 * search gives null, except in RequireType, which ends the process.
 */
#include "engine/core/TypeRegistry.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  // The first match wins, so the order of registration decides between equal names.
  for (const auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
  for (const auto& m : methods)
    if (m.name == method) return &m;
  return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  // The map's std::less<> lets a string_view be searched without building a std::string.
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::Names() const {
  std::vector<std::string> out;
  // Map order makes the list sorted.
  for (const auto& [n, t] : byName_) out.push_back(n);
  return out;
}

const TypeInfo& RequireType(Engine& engine, std::type_index type) {
  const TypeInfo* info = engine.types().Find(type);
  if (!info) {
    // A programming error, not bad content: every component type must be registered.
    std::fprintf(stderr, "component type %s is not registered\n", type.name());
    std::abort();
  }
  return *info;
}

}  // namespace engine
