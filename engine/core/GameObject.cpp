/*
 * Builds and tears down scene nodes and answers questions about their place in the tree by walking
 * parent links. Construction and destruction keep the engine's live-object count in step, and a
 * change of active state or a new component is reported to the engine once the object itself is up
 * to date.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : transform_(*this), engine_(engine), name_(std::move(name)) {
  ++engine_.liveObjects_;
}

GameObject::~GameObject() {
  // Children first, then own components, so handles to them read empty.
  children_.clear();
  components_.clear();
  --engine_.liveObjects_;
}

const GameObject::InstanceChain& GameObject::instanceChain() const {
  static const InstanceChain kNone;
  return instanceChain_ ? *instanceChain_ : kNone;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Taken before the flag changes, so the engine learns the old effective state; under an inactive
  // parent it is false both before and after.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  engine_.OnActiveChanged(*this, was);
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

bool GameObject::IsPersistent() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->persistent_;
}

Component& GameObject::AddComponent(const TypeInfo& type) {
  auto c = type.create();
  c->gameObject_ = this;
  c->type_ = &type;
  Component& ref = *c;
  components_.push_back(std::move(c));
  engine_.OnComponentAdded(ref);
  return ref;
}

}  // namespace engine
