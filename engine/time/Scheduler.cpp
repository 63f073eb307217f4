/*
 * Queues named method calls and coroutines against a component and advances both in each RunDue
 * pass. A call falls due by the clock, while a routine is resumed once the wait recorded in its
 * promise is met. Cancelling or stopping only marks or empties an entry, and RunDue sweeps those
 * out after each loop, so the indices it is working through stay valid while handlers run.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

void Scheduler::Invoke(Component& owner, std::string_view method, float dueTime, float period) {
  calls_.push_back(
      Call{Handle<Component>(owner), &owner, std::string(method), dueTime, period, seq_++});
}

void Scheduler::Cancel(const Component& owner, std::string_view method) {
  for (auto& c : calls_)
    if (c.ownerKey == &owner && (method.empty() || c.method == method)) c.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view method) const {
  for (const auto& c : calls_)
    if (!c.cancelled && c.ownerKey == &owner && c.owner && (method.empty() || c.method == method))
      return true;
  return false;
}

void Scheduler::Start(Component& owner, Routine routine, float now) {
  if (routine.done()) return;
  routines_.push_back(Running{Handle<Component>(owner), &owner, std::move(routine)});
  // A routine runs up to its first wait at once, as a plain call would.
  Resume(routines_.back(), now);
}

void Scheduler::StopAll(const Component& owner) {
  for (auto& r : routines_)
    if (r.ownerKey == &owner) r.routine.Reset();
}

void Scheduler::Resume(Running& r, float now) {
  auto h = r.routine.handle();
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::None;
  h.resume();
  // An exception that escapes the coroutine is kept in its promise, then logged here, and the
  // routine is dropped. p lives inside the coroutine frame, so Reset has to come after the last
  // use of it.
  if (p.error) {
    auto err = p.error;
    p.error = nullptr;
    try {
      std::rethrow_exception(err);
    } catch (const std::exception& e) {
      Log::error(std::string("routine failed: ") + e.what());
    } catch (...) {
      Log::error("routine failed");
    }
    r.routine.Reset();
    return;
  }
  // The promise has no clock, so it leaves only a length: at now = 2.0 a wait of 0.5 wakes at 2.5.
  if (p.wait == Routine::promise_type::Wait::Seconds) p.wakeTime = now + p.pendingSeconds;
}

void Scheduler::RunDue(float now) {
  // Delayed calls: due ones in (due time, scheduling) order. Calls scheduled while running
  // wait for a later pass, even with zero delay.
  std::vector<size_t> due;
  const size_t n = calls_.size();
  for (size_t i = 0; i < n; ++i)
    if (!calls_[i].cancelled && calls_[i].due <= now) due.push_back(i);
  std::stable_sort(due.begin(), due.end(), [&](size_t a, size_t b) {
    if (calls_[a].due != calls_[b].due) return calls_[a].due < calls_[b].due;
    return calls_[a].seq < calls_[b].seq;
  });
  for (size_t i : due) {
    // Copy what we need: the call may schedule more calls and reallocate the vector.
    Call& c = calls_[i];
    // A call run earlier in this pass may have cancelled this one.
    if (c.cancelled) continue;
    Component* owner = c.owner.get();
    if (!owner) {
      c.cancelled = true;
      continue;
    }
    const std::string method = c.method;
    // The entry is settled before the call, so a method can cancel its own repeat, and a one-shot
    // no longer counts as pending while it runs. With due 1.0, period 0.5 and now 3.0 it runs once
    // and moves to 1.5; the missed turns follow one per pass. A zero period steps by
    // kFixedDeltaTime.
    if (c.period >= 0) {
      c.due += c.period > 0 ? c.period : Time::kFixedDeltaTime;
    } else {
      c.cancelled = true;
    }
    // An inactive object misses this turn: a one-shot is already spent, a repeating call has
    // already moved on.
    if (owner->gameObject().activeInHierarchy()) {
      Engine::ActingScope acting(owner->engine(), owner);
      owner->CallMethod(method);
    }
  }
  std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.owner; });

  // Routines.
  const size_t m = routines_.size();
  for (size_t i = 0; i < m; ++i) {
    Running& r = routines_[i];
    if (r.routine.done()) continue;
    Component* owner = r.owner.get();
    if (!owner) {
      r.routine.Reset();
      continue;
    }
    auto& p = r.routine.handle().promise();
    bool ready = false;
    switch (p.wait) {
      case Routine::promise_type::Wait::None:
      case Routine::promise_type::Wait::Frame:
        ready = true;
        break;
      case Routine::promise_type::Wait::Seconds:
        ready = p.wakeTime <= now;
        break;
      case Routine::promise_type::Wait::Until:
        ready = !p.until || p.until();
        break;
    }
    if (ready) {
      Engine::ActingScope acting(owner->engine(), owner);
      Resume(routines_[i], now);
    }
  }
  std::erase_if(routines_, [](const Running& r) { return r.routine.done() || !r.owner; });
}

void Scheduler::Clear() {
  calls_.clear();
  routines_.clear();
}

}  // namespace engine
