#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

// One wired click: a registered method of a component, e.g.
// {"target": {"ref": "gm", "component": "GameManager"}, "method": "Restart"}.
struct ButtonCall {
  Handle<Component> target;
  std::string method;
};

template <>
struct FieldCodec<ButtonCall> {
  static void Read(const Json& j, LoadContext& ctx, ButtonCall& v);
  static Json Write(const ButtonCall& v);
};

// A pressable UI element. A click is a press and a release over the same button while it is
// interactable; it plays the click sound, then calls the wired methods, then the listeners.
class Button : public Selectable {
 public:
  Handle<Graphic> targetGraphic;  // empty: the first graphic on the button's object
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  std::shared_ptr<Sprite> pressedSprite;   // optional sprite swaps for the pressed and
  std::shared_ptr<Sprite> disabledSprite;  // disabled looks (when the target is an Image)
  std::vector<ButtonCall> onClick;
  std::shared_ptr<AudioClip> clickSound;
  float clickVolume = 1.0f;

  static void Reflect(TypeBuilder<Button>& t);

  // Code-side click handlers, called after the wired ones.
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  void Click();
  bool IsPressed() const { return pressed_ && over_; }
  Graphic* target() const;

  void LateUpdate() override;
  bool RunsWhilePaused() const override { return true; }  // panels work in a paused scene
  void OnDisable() override;
  void OnPointerDown(glm::vec2 position) override;
  void OnPointerDrag(glm::vec2 position, bool over) override;
  void OnPointerUp(glm::vec2 position, bool over) override;

 private:
  void ApplyLook(const Color& tint, const std::shared_ptr<Sprite>& sprite);
  bool pressed_ = false;
  bool over_ = false;
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
