#pragma once
// Objects looked up whether shown or not, in scene order (Engine::Find sees active ones only).
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace testsupport {

// The first object that `match` accepts; null when none does.
template <class Match>
engine::GameObject* FindObject(const engine::Engine& e, Match match) {
  engine::GameObject* found = nullptr;
  e.ForEachObject(
      [&](engine::GameObject& o) {
        if (!found && match(o)) found = &o;
      },
      false);
  return found;
}

inline engine::GameObject* FindNamed(const engine::Engine& e, const std::string& name) {
  return FindObject(e, [&](const engine::GameObject& o) { return o.name() == name; });
}

// By slash path from a root, as GameObject::Path() gives it.
inline engine::GameObject* FindAtPath(const engine::Engine& e, const std::string& path) {
  return FindObject(e, [&](const engine::GameObject& o) { return o.Path() == path; });
}

}  // namespace testsupport
