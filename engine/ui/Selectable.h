#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// A UI element a press can select (buttons, sliders). The event system routes the pointer to
// the selectable that owns the graphic under it.
class Selectable : public Component {
 public:
  bool interactable = true;

  static void Reflect(TypeBuilder<Selectable>& t);

  bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }

  // Pointer in screen pixels; `over` says whether it is still over this element.
  virtual void OnPointerDown(glm::vec2 /*position*/) {}
  virtual void OnPointerDrag(glm::vec2 /*position*/, bool /*over*/) {}
  virtual void OnPointerUp(glm::vec2 /*position*/, bool /*over*/) {}
};

}  // namespace engine
