/*
 * Turns anchor layout into frames and pixels. FrameOf climbs from an object to the nearest canvas,
 * then applies ChildFrame from the top down, since each frame is built on its parent's. The
 * screen, size and canvas queries go through FrameOf and keep no result, so each call walks the
 * parents again.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine {

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("sizeDelta", &RectTransform::sizeDelta, kLength)
      .Field("anchoredPosition", &RectTransform::anchoredPosition, kLength);
}

UiFrame RectTransform::ChildFrame(const UiFrame& parent, const GameObject& child) {
  const auto* rt = child.GetComponent<RectTransform>();
  if (!rt) return parent;
  const glm::vec2 parentSize = parent.rectMax - parent.rectMin;
  const glm::vec2 anchorLo = parent.rectMin + rt->anchorMin * parentSize;
  const glm::vec2 anchorHi = parent.rectMin + rt->anchorMax * parentSize;
  // A parent 200 wide with anchors 0.25 and 0.75 and a sizeDelta of 10 gives 100 + 10 = 110. Equal
  // anchors leave sizeDelta alone.
  const glm::vec2 size = (anchorHi - anchorLo) + rt->sizeDelta;
  const glm::vec2 pivotInParent =
      anchorLo + (anchorHi - anchorLo) * rt->pivot + rt->anchoredPosition;
  const glm::vec3 s = child.transform().localScale();
  UiFrame f;
  f.origin = parent.origin + parent.scale * pivotInParent;
  f.scale = parent.scale * glm::vec2(s.x, s.y);
  // Measured from the pivot, so scaling the frame keeps the pivot still: size 100 with pivot 0.25
  // spans -25 to 75.
  f.rectMin = -rt->pivot * size;
  f.rectMax = (glm::vec2(1.0f) - rt->pivot) * size;
  return f;
}

Canvas* RectTransform::FrameOf(const GameObject& object, UiFrame& frame) {
  std::vector<const GameObject*> chain;
  Canvas* canvas = nullptr;
  for (const GameObject* o = &object; o; o = o->parent()) {
    if ((canvas = o->GetComponent<Canvas>())) break;
    chain.push_back(o);
  }
  // Leaves `frame` untouched, so callers must test the result first.
  if (!canvas) return nullptr;
  frame = Canvas::RootFrame();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = ChildFrame(frame, **it);
  return canvas;
}

PixelRect RectTransform::ScreenRect() const {
  UiFrame f;
  const Canvas* c = FrameOf(gameObject(), f);
  return c ? c->ToPixels(f) : PixelRect{};
}

bool RectTransform::Contains(glm::vec2 screenPoint) const {
  const PixelRect r = ScreenRect();
  return !r.empty() && r.Contains(screenPoint);
}

glm::vec2 RectTransform::rectSize() const {
  UiFrame f;
  return FrameOf(gameObject(), f) ? f.rectMax - f.rectMin : glm::vec2(0.0f);
}

Canvas* RectTransform::canvas() const {
  UiFrame f;
  return FrameOf(gameObject(), f);
}

}  // namespace engine
