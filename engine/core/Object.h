#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Handle.h"

namespace engine {

// Identity and liveness shared by game objects and components.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t InstanceId() const { return id_; }
  const std::shared_ptr<LifeToken>& Token() const { return token_; }
  bool IsAlive() const { return token_->alive; }

 private:
  uint64_t id_;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
