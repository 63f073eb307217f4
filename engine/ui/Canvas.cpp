/*
 * Converts between canvas reference pixels, with y up from the bottom left, and output pixels,
 * with y down from the top left. Every conversion starts from the letterboxed viewport of the
 * current screen, and a single factor taken from its width serves both axes.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/render/Letterbox.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  t.Field("sortingOrder", &Canvas::sortingOrder)
      .Field("minimumTouchTarget", &Canvas::minimumTouchTarget, kLength);
}

void Canvas::OnEnable() { engine().ui().AddCanvas(*this); }
void Canvas::OnDisable() { engine().ui().RemoveCanvas(*this); }

glm::vec4 Canvas::Viewport(glm::ivec2 outputSize) { return glm::vec4(Letterbox(outputSize)); }

glm::vec4 Canvas::viewport() const {
  const Screen& s = engine().screen();
  return Viewport({s.width, s.height});
}

float Canvas::scaleFactor() const { return viewport().z / kReferenceWidth; }

glm::vec2 Canvas::ToScreen(glm::vec2 p) const {
  const glm::vec4 v = viewport();
  const float k = v.z / kReferenceWidth;
  // On a 540x960 viewport at the origin k is 0.5, so the canvas point (540, 1920) lands at (270,
  // 0), the middle of the top edge.
  return {v.x + p.x * k, v.y + (kReferenceHeight - p.y) * k};
}

glm::vec2 Canvas::FromScreen(glm::vec2 p) const {
  const glm::vec4 v = viewport();
  const float k = v.z / kReferenceWidth;
  // A viewport without width has no inverse; this avoids dividing by zero.
  if (k <= 0) return {0.0f, 0.0f};
  return {(p.x - v.x) / k, kReferenceHeight - (p.y - v.y) / k};
}

UiFrame Canvas::RootFrame() {
  return UiFrame{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {kReferenceWidth, kReferenceHeight}};
}

PixelRect Canvas::ToPixels(const UiFrame& f) const {
  // Canvas y goes up, screen y goes down: the rectangle's top is its larger y.
  const glm::vec2 a = ToScreen(f.origin + f.scale * f.rectMin);
  const glm::vec2 b = ToScreen(f.origin + f.scale * f.rectMax);
  // The y flip swaps the corners, and a negative scale can swap them too, so min and max are
  // sorted per axis.
  return PixelRect{glm::min(a, b), glm::max(a, b)};
}

}  // namespace engine
