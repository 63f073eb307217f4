#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/time/Routine.h"

namespace engine {

class Component;

// Delayed calls by method name and running routines, run once per frame after the Updates.
// Entries die with the component (and so with its scene); calls due in the same frame run in
// the order of their due time, then of their scheduling.
class Scheduler {
 public:
  void Invoke(Component& owner, std::string_view method, float dueTime, float period);
  void Cancel(const Component& owner, std::string_view method);  // empty method: all of owner's
  bool IsInvoking(const Component& owner, std::string_view method) const;

  void Start(Component& owner, Routine routine, float now);
  void StopAll(const Component& owner);

  // Runs the delayed calls due at `now`, then resumes routines that are due.
  void RunDue(float now);
  void Clear();
  size_t PendingCalls() const { return calls_.size(); }
  size_t RunningRoutines() const { return routines_.size(); }

 private:
  struct Call {
    Handle<Component> owner;
    const Component* ownerKey;
    std::string method;
    float due;
    float period;  // < 0: once
    uint64_t seq;
    bool cancelled = false;
  };
  struct Running {
    Handle<Component> owner;
    const Component* ownerKey;
    Routine routine;
  };
  void Resume(Running& r, float now);

  std::vector<Call> calls_;
  std::deque<Running> routines_;  // stable references while a routine starts another
  uint64_t seq_ = 0;
};

}  // namespace engine
