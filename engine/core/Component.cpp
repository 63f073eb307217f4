/*
 * Forwards a component's requests to the engine it belongs to: enabling goes to the engine's
 * lifecycle code, delayed calls and coroutines to its scheduler. Delays are turned into absolute
 * times on the engine clock before they are handed over.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  // Setting the same value again stops here, so the lifecycle code hears only of real changes.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  engine().OnEnabledChanged(*this);
}

void Component::Invoke(std::string_view method, float delay) {
  engine().scheduler().Invoke(*this, method, engine().time().time + delay, -1.0f);
}

void Component::InvokeRepeating(std::string_view method, float delay, float period) {
  engine().scheduler().Invoke(*this, method, engine().time().time + delay, period);
}

void Component::CancelInvoke(std::string_view method) {
  engine().scheduler().Cancel(*this, method);
}
void Component::CancelInvoke() { engine().scheduler().Cancel(*this, {}); }
bool Component::IsInvoking(std::string_view method) const {
  return engine().scheduler().IsInvoking(*this, method);
}

bool Component::CallMethod(std::string_view method) {
  // A component without a type is treated like one whose type lacks the method: a warning and
  // false.
  const MethodInfo* m = type_ ? type_->FindMethod(method) : nullptr;
  if (!m) {
    Log::warning(std::string(type_ ? type_->name : "component") + " has no method \"" +
                 std::string(method) + "\"");
    return false;
  }
  m->call(*this);
  return true;
}

void Component::StartCoroutine(Routine routine) {
  engine().scheduler().Start(*this, std::move(routine), engine().time().time);
}
void Component::StopAllCoroutines() { engine().scheduler().StopAll(*this); }

}  // namespace engine
