/*
 * Moves an object through named states and puts the current state's sprite on its renderer.
 * SetBool, SetTrigger, Play and the per-frame Update all end in Evaluate, which takes the first
 * passing transition, calls Enter, and looks again from the new state. Enter stores the index and
 * the entry time that "after" conditions are measured from. The two codecs convert states and
 * transitions to and from JSON.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace engine {

void FieldCodec<AnimatorState>::Read(const Json& j, LoadContext& ctx, AnimatorState& v) {
  if (!j.is_object() || !j.contains("name"))
    ctx.Fail("expected {\"name\": \"state\", \"sprite\": \"name\"}");
  for (const auto& [key, value] : j.items()) {
    auto scope = ctx.Enter(key);
    if (key == "name")
      FieldCodec<std::string>::Read(value, ctx, v.name);
    else if (key == "sprite")
      FieldCodec<std::shared_ptr<Sprite>>::Read(value, ctx, v.sprite);
    else
      ctx.Fail("unknown key \"" + key + "\" of an animator state");
  }
}

Json FieldCodec<AnimatorState>::Write(const AnimatorState& v) {
  return Json{{"name", v.name}, {"sprite", FieldCodec<std::shared_ptr<Sprite>>::Write(v.sprite)}};
}

void FieldCodec<AnimatorTransition>::Read(const Json& j, LoadContext& ctx, AnimatorTransition& v) {
  if (!j.is_object() || !j.contains("to")) ctx.Fail("expected a transition with \"to\"");
  // Counts only condition keys: "bool" with "value" gives 1 and passes, "bool" with "after" gives
  // 2 and fails, and a lone "to" gives 0 and fails.
  int conditions = 0;
  for (const auto& [key, value] : j.items()) {
    auto scope = ctx.Enter(key);
    if (key == "from") {
      FieldCodec<std::string>::Read(value, ctx, v.from);
    } else if (key == "to") {
      FieldCodec<std::string>::Read(value, ctx, v.to);
    } else if (key == "bool" || key == "trigger") {
      FieldCodec<std::string>::Read(value, ctx, v.parameter);
      v.condition = key == "bool" ? AnimatorTransition::Condition::Bool
                                  : AnimatorTransition::Condition::Trigger;
      ++conditions;
    } else if (key == "after") {
      FieldCodec<float>::Read(value, ctx, v.after);
      v.condition = AnimatorTransition::Condition::After;
      ++conditions;
    } else if (key == "value") {
      FieldCodec<bool>::Read(value, ctx, v.value);
    } else {
      ctx.Fail("unknown key \"" + key + "\" of an animator transition");
    }
  }
  if (conditions != 1)
    ctx.Fail("a transition needs exactly one of \"bool\", \"trigger\" or \"after\"");
}

// Writes just the key of the active condition, so Read counts exactly one when the output is
// loaded again.
Json FieldCodec<AnimatorTransition>::Write(const AnimatorTransition& v) {
  Json out{{"from", v.from}, {"to", v.to}};
  switch (v.condition) {
    case AnimatorTransition::Condition::Bool:
      out["bool"] = v.parameter;
      out["value"] = v.value;
      break;
    case AnimatorTransition::Condition::Trigger:
      out["trigger"] = v.parameter;
      break;
    case AnimatorTransition::Condition::After:
      out["after"] = v.after;
      break;
  }
  return out;
}

void Animator::Reflect(TypeBuilder<Animator>& t) {
  t.Field("states", &Animator::states).Field("transitions", &Animator::transitions);
}

int Animator::IndexOf(const std::string& state) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return static_cast<int>(i);
  return -1;
}

// Only reports. Evaluate skips a target that IndexOf can't find, and a "from" that names no state
// never equals the current name.
void Animator::Awake() {
  for (const auto& t : transitions) {
    for (const std::string* s : {&t.from, &t.to})
      if (*s != "any" && IndexOf(*s) < 0)
        Log::error("animator on " + gameObject().Path() + ": transition names unknown state \"" +
                   *s + "\"");
  }
}

// The first enable enters state 0. A later one keeps the state and its entry time, so time spent
// disabled counts toward "after", and ApplySprite shows the kept state's sprite again.
void Animator::OnEnable() {
  EnsureStarted();
  ApplySprite();
}

void Animator::EnsureStarted() {
  if (current_ < 0 && !states.empty()) Enter(0);
}

const std::string& Animator::currentState() const {
  // Static, so the function can return a reference even when there is no current state.
  static const std::string kNone;
  return current_ >= 0 && current_ < static_cast<int>(states.size()) ? states[current_].name
                                                                     : kNone;
}

bool Animator::Play(const std::string& state) {
  const int i = IndexOf(state);
  if (i < 0) {
    Log::warning("animator on " + gameObject().Path() + " has no state \"" + state + "\"");
    return false;
  }
  // Enters even when already in that state, which restarts its clock. Evaluate may leave it again
  // at once, so currentState() can differ from the requested name although this returns true.
  Enter(i);
  Evaluate();
  return true;
}

void Animator::SetBool(const std::string& name, bool value) {
  bools_[name] = value;
  Evaluate();
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  // A bool that was never set reads as false, so a transition with "value": false can pass before
  // any SetBool.
  return it != bools_.end() && it->second;
}

void Animator::SetTrigger(const std::string& name) {
  triggers_.insert(name);
  Evaluate();
}

void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }

void Animator::Update() { Evaluate(); }

void Animator::Evaluate() {
  EnsureStarted();
  if (current_ < 0) return;
  // A bounded number of hops: a table that loops (a <-> b on the same bool) settles anyway.
  for (size_t hop = 0; hop <= states.size(); ++hop) {
    const std::string& here = states[current_].name;
    // Taken afresh on each hop: it is 0 right after Enter, so two states in a row with "after":
    // 1.5 each get their own 1.5 seconds.
    const float inState = engine().time().time - enteredAt_;
    int next = -1;
    for (const auto& t : transitions) {
      if (t.from != "any" && t.from != here) continue;
      const int to = IndexOf(t.to);
      // Keeps an "any" transition from re-entering its own target. It must come before the switch,
      // where testing a trigger also erases it.
      if (to < 0 || to == current_) continue;
      bool pass = false;
      switch (t.condition) {
        case AnimatorTransition::Condition::Bool:
          pass = GetBool(t.parameter) == t.value;
          break;
        case AnimatorTransition::Condition::Trigger:
          pass = triggers_.erase(t.parameter) > 0;  // used up by the transition it fires
          break;
        case AnimatorTransition::Condition::After:
          pass = inState >= t.after;
          break;
      }
      if (pass) {
        next = to;
        break;
      }
    }
    if (next < 0) return;
    Enter(next);
  }
}

void Animator::Enter(int index) {
  current_ = index;
  enteredAt_ = engine().time().time;
  ApplySprite();
}

void Animator::ApplySprite() const {
  if (current_ < 0 || current_ >= static_cast<int>(states.size())) return;
  const auto& sprite = states[current_].sprite;
  // A state without a sprite leaves the previous picture showing.
  if (!sprite) return;
  if (auto* r = GetComponent<SpriteRenderer>())
    r->sprite = sprite;
  else if (auto* image = GetComponent<Image>())
    image->sprite = sprite;
}

}  // namespace engine
