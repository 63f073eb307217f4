#pragma once
#include <memory>

namespace engine {

// Shared by an object and every handle to it; cleared when the object is really destroyed
// (at the end of the frame that asked for it).
struct LifeToken {
  bool alive = true;
};

// A reference held across frames. It reads as empty once its target is destroyed,
// so game code never follows a dangling pointer.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {
    if (target) {
      ptr_ = target;
      token_ = target->Token();
    }
  }
  Handle(T& target) : Handle(&target) {}
  template <class U>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

  T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    ptr_ = nullptr;
    token_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
