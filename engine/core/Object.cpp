/*
 * Numbers objects from 1 upward and clears the shared life token on destruction.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
uint64_t NextId() {
  static uint64_t next = 1;
  return next++;
}
}  // namespace

Object::Object() : id_(NextId()), token_(std::make_shared<LifeToken>()) {}
Object::~Object() { token_->alive = false; }

}  // namespace engine
