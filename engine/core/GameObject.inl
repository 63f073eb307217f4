#pragma once
// Template members of GameObject; included at the end of GameObject.h.
#include "engine/core/TypeRegistry.h"

namespace engine {

template <class T>
T& GameObject::AddComponent() {
  return static_cast<T&>(AddComponent(TypeOf<T>(engine_)));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren() const {
  if (auto* t = GetComponent<T>()) return t;
  for (const auto& child : children_)
    if (auto* t = child->GetComponentInChildren<T>()) return t;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (auto* t : GetComponents<T>()) out.push_back(t);
  for (const auto& child : children_)
    for (auto* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

}  // namespace engine
