#pragma once
// Test input: the events queued in `next` are delivered in the next frame only.
#include <vector>

#include "engine/input/Input.h"

namespace testsupport {

class ScriptedPointer : public engine::InputSource {
 public:
  void Poll(int64_t, std::vector<engine::InputEvent>& out) override {
    out = std::move(next);
    next.clear();
  }
  std::vector<engine::InputEvent> next;
};

}  // namespace testsupport
