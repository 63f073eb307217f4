#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Anchor/offset layout in reference pixels (y up), relative to the parent's rectangle or the
// canvas. The anchors pick a part of the parent's rectangle (0..1 each axis); sizeDelta is what
// the rectangle adds to that part; anchoredPosition moves the pivot from its anchor point.
// The object's local scale scales it about the pivot.
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 sizeDelta{100.0f, 100.0f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};

  static void Reflect(TypeBuilder<RectTransform>& t);

  // The frame of `child` inside its parent's frame. Objects without a RectTransform share
  // their parent's frame, so plain grouping objects change nothing.
  static UiFrame ChildFrame(const UiFrame& parent, const GameObject& child);
  // The frame of an object under the nearest canvas above it (or on it); null when none.
  static Canvas* FrameOf(const GameObject& object, UiFrame& frame);

  // Rectangle in output pixels (origin top-left); empty when not under a canvas.
  PixelRect ScreenRect() const;
  bool Contains(glm::vec2 screenPoint) const;
  // Width and height in reference pixels, as laid out.
  glm::vec2 rectSize() const;
  Canvas* canvas() const;
};

}  // namespace engine
