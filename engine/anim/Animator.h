#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"

namespace engine {

// {"name": "idle", "sprite": "dog_idle"}
struct AnimatorState {
  std::string name;
  std::shared_ptr<Sprite> sprite;
};

// {"from": "idle" | "any", "to": "happy", and one condition:
//  "bool": "Levelcomplete", "value": true  |  "trigger": "EatFood"  |  "after": 1.5 (seconds)}
struct AnimatorTransition {
  enum class Condition { Bool, Trigger, After };
  std::string from = "any";
  std::string to;
  Condition condition = Condition::Bool;
  std::string parameter;
  bool value = true;
  float after = 0.0f;
};

template <>
struct FieldCodec<AnimatorState> {
  static void Read(const Json& j, LoadContext& ctx, AnimatorState& v);
  static Json Write(const AnimatorState& v);
};

template <>
struct FieldCodec<AnimatorTransition> {
  static void Read(const Json& j, LoadContext& ctx, AnimatorTransition& v);
  static Json Write(const AnimatorTransition& v);
};

// A small state machine driven by bool and trigger parameters. The current state's sprite is
// shown by the object's SpriteRenderer (or UI Image), so a parameter set by game code is seen
// at once. Transitions are tried in the order listed; a trigger stays set until a transition
// uses it (or ResetTrigger). The first state is where the animator starts.
class Animator : public Component {
 public:
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;

  static void Reflect(TypeBuilder<Animator>& t);

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }

  // Empty before the first state is entered.
  const std::string& currentState() const;
  // Jumps to a state by name; false (and a log line) when there is none.
  bool Play(const std::string& state);

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  int IndexOf(const std::string& state) const;
  void EnsureStarted();
  void Evaluate();
  void Enter(int index);
  void ApplySprite() const;

  std::map<std::string, bool> bools_;
  std::set<std::string> triggers_;
  int current_ = -1;
  float enteredAt_ = 0.0f;
};

}  // namespace engine
