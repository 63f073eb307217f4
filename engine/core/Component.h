#pragma once
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

class Collider2D;
struct Collision2D;
class Engine;
class Routine;
struct TypeInfo;

// Base of every behaviour. The engine calls the lifecycle methods in the contract's order:
// Awake, OnEnable, Start (once, before the first Update or FixedUpdate), FixedUpdate per
// physics step, Update per frame, LateUpdate after all updates, OnDisable, OnDestroy.
// Starts on a cache line: the engine's checks before each call read one line, and a type's
// fields after the base's line sit where it lays them out.
class alignas(64) Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const { return gameObject_->transform(); }
  Engine& engine() const { return gameObject_->engine(); }
  const TypeInfo& type() const { return *type_; }
  const std::string& tag() const { return gameObject_->tag(); }
  bool CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }
  const std::string& name() const { return gameObject_->name(); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }
  // Between OnEnable and OnDisable: what the engine checks before any call or event.
  bool receivingCalls() const { return receiving_; }

  template <class T>
  T* GetComponent() const {
    return gameObject_->GetComponent<T>();
  }

  // Delayed calls by method name (the names registered for this component's type).
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float period);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;
  // Calls a registered method now; false when the type has no such method.
  bool CallMethod(std::string_view method);

  // Routines run on this component and end when its object is destroyed.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();

  // Lifecycle and events. Override what the behaviour needs.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  // True for the few that keep their Update and LateUpdate while the scene is paused (the
  // back key, the pause itself).
  virtual bool RunsWhilePaused() const { return false; }
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnBecameInvisible() {}
  virtual void OnBecameVisible() {}

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool receiving_ = false;  // between OnEnable and OnDisable
  size_t slot_ = 0;         // place in the engine's update order
};

}  // namespace engine
