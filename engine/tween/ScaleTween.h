#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Ease.h"

namespace engine {

// Scales its object to `to` over `duration` game seconds after `delay`, then removes itself.
// The start scale is taken when the delay ends, so tweens queued with growing delays play one
// after the other (pop up, then settle).
class ScaleTween : public Component {
 public:
  glm::vec3 to{1.0f};
  float duration = 0.0f;
  float delay = 0.0f;
  Ease ease = Ease::Linear;
  std::function<void()> onComplete;  // code only

  static void Reflect(TypeBuilder<ScaleTween>& t);

  void Awake() override;
  void Update() override;
  bool finished() const { return finished_; }

 private:
  float startTime_ = 0.0f;
  glm::vec3 from_{1.0f};
  bool begun_ = false;
  bool finished_ = false;
};

template <>
struct FieldCodec<Ease> {
  static void Read(const Json& j, LoadContext& ctx, Ease& v) {
    if (!j.is_string() || !EaseFromName(j.get<std::string>(), v))
      ctx.Fail("expected an ease: Linear, InSine, OutSine, InOutSine, OutBack or OutQuad");
  }
  static Json Write(Ease v) { return EaseName(v); }
};

}  // namespace engine
