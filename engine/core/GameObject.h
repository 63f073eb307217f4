#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Engine;
struct TypeInfo;

// A node of the scene tree. The scene owns root objects, objects own their children and
// their components. Starts on a cache line, so its first three lines hold what a frame reads.
class alignas(64) GameObject : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  Engine& engine() const { return engine_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // Slash-separated names from the root, e.g. "Level/Glass".
  std::string Path() const;

  // Components.
  template <class T>
  T& AddComponent();
  Component& AddComponent(const TypeInfo& type);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren() const;  // this object first, then descendants depth first
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool IsDestroyRequested() const { return destroyRequested_; }
  bool IsPersistent() const;

  // The templates this object was copied from at run time, outermost first (empty for scene
  // objects and objects made by code).
  using InstanceChain = std::vector<std::string>;
  const InstanceChain& instanceChain() const;

 private:
  friend class Engine;
  friend class Transform;

  // Every frame reads a drop's parent link and transform, a thousand drops in a pour: they
  // come first, so a drop at rest costs the frame three cache lines of its object.
  GameObject* parent_ = nullptr;
  bool activeSelf_ = true;
  bool destroyRequested_ = false;
  bool persistent_ = false;  // survives scene loads (only meaningful on roots)
  Transform transform_;
  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<const InstanceChain> instanceChain_;  // shared by the objects of one copy
};

}  // namespace engine

#include "engine/core/GameObject.inl"
