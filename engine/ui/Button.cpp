/*
 * Turns pointer events into clicks and keeps the button's graphic in step with its state. The
 * pointer handlers only maintain two flags, pressed and over; LateUpdate derives the look from
 * them each frame, and a release that counts goes on to Click. The codec at the top reads and
 * writes the wired calls, checking that the named method exists on the target when the reference
 * is resolved.
 */
#include "engine/ui/Button.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

namespace engine {

void FieldCodec<ButtonCall>::Read(const Json& j, LoadContext& ctx, ButtonCall& v) {
  if (!j.is_object() || !j.contains("target") || !j.contains("method"))
    ctx.Fail(
        "expected {\"target\": {\"ref\": \"id\", \"component\": \"Type\"}, \"method\": \"Name\"}");
  for (const auto& [key, value] : j.items())
    if (key != "target" && key != "method") {
      auto scope = ctx.Enter(key);
      ctx.Fail("unknown key \"" + key + "\" of a click call");
    }
  {
    // The method is read before the target because both callbacks below look it up by name.
    auto scope = ctx.Enter("method");
    FieldCodec<std::string>::Read(j["method"], ctx, v.method);
  }
  auto scope = ctx.Enter("target");
  const std::string method = v.method;
  const std::string file = ctx.file();
  // Taken after entering "target", so errors raised in the callbacks point at that key. They hold
  // copies and need none of this function's locals.
  const std::string path = ctx.Path();
  ctx.ReadComponentRef(
      j["target"],
      [&v, method, file, path](Component* c) -> bool {
        if (!c->type().FindMethod(method))
          throw ContentError(file, path, c->type().name + " has no method \"" + method + "\"");
        v.target = Handle<Component>(c);
        return true;
      },
      // Without a type, the first component on the object that has the method.
      [method, file, path](GameObject& o) -> Component* {
        for (const auto& c : o.components())
          if (c->type().FindMethod(method)) return c.get();
        throw ContentError(file, path,
                           "no component of \"" + o.name() + "\" has a method \"" + method + "\"");
      });
}

Json FieldCodec<ButtonCall>::Write(const ButtonCall& v) {
  return Json{{"target", LoadContext::DescribeComponent(v.target.get())}, {"method", v.method}};
}

void Button::Reflect(TypeBuilder<Button>& t) {
  t.Base<Selectable>()
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("normalColor", &Button::normalColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Field("pressedSprite", &Button::pressedSprite)
      .Field("disabledSprite", &Button::disabledSprite)
      .Field("onClick", &Button::onClick)
      .Field("clickSound", &Button::clickSound)
      .Field("clickVolume", &Button::clickVolume)
      .Method("Click", &Button::Click);
}

Graphic* Button::target() const {
  // Also falls back to the object's own graphic when the chosen one is gone.
  return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
}

void Button::Click() {
  if (clickSound && clickSound->playable())
    if (engine().audioMix().effects) engine().audio().Play(clickSound->path(), clickVolume, false);
  // Copies: a handler may load a scene, destroy this button or rewire it.
  const auto calls = onClick;
  // Each target is looked up just before its call, so one destroyed by an earlier handler is
  // skipped.
  for (const auto& call : calls)
    if (Component* c = call.target.get()) c->CallMethod(call.method);
  const auto listeners = listeners_;
  for (const auto& l : listeners) l();
}

void Button::LateUpdate() {
  // Disabled wins over pressed. A press dragged off the button shows the normal look until the
  // pointer returns, since IsPressed needs both flags.
  if (!IsInteractable())
    ApplyLook(disabledColor, disabledSprite);
  else if (IsPressed())
    ApplyLook(pressedColor, pressedSprite);
  else
    ApplyLook(normalColor, nullptr);
}

void Button::OnDisable() {
  // Dropping the press here means a release that arrives later cannot click. White leaves the
  // graphic's own colour unchanged, as tint is a multiplier.
  pressed_ = over_ = false;
  ApplyLook(Color::White(), nullptr);
}

void Button::ApplyLook(const Color& tint, const std::shared_ptr<Sprite>& sprite) {
  Graphic* g = target();
  if (!g) return;
  g->tint = tint;
  // A null sprite removes the swap, so the normal look needs no sprite of its own.
  if (auto* image = dynamic_cast<Image*>(g)) image->overrideSprite = sprite;
}

void Button::OnPointerDown(glm::vec2) { pressed_ = over_ = true; }

void Button::OnPointerDrag(glm::vec2, bool over) { over_ = over; }

void Button::OnPointerUp(glm::vec2, bool over) {
  // Decided before the flags are cleared, and they are cleared before Click because a handler may
  // destroy this button.
  const bool click = pressed_ && over && IsInteractable();
  pressed_ = over_ = false;
  if (click) Click();
}

}  // namespace engine
