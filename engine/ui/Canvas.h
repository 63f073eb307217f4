#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// Where an object's UI space sits on its canvas: a point p of the object's own space is at
// origin + scale * p in canvas reference pixels (origin bottom-left, y up). rectMin/rectMax is
// the object's rectangle in its own space.
struct UiFrame {
  glm::vec2 origin{0.0f};
  glm::vec2 scale{1.0f};
  glm::vec2 rectMin{0.0f};
  glm::vec2 rectMax{0.0f};
};

// A rectangle in output pixels, origin top-left.
struct PixelRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  bool empty() const { return width() <= 0 || height() <= 0; }
};

// A screen-space UI root. Its children are laid out in 1080x1920 reference pixels and shown
// scaled into the letterboxed 9:16 area of the output; canvases draw above the world in
// sortingOrder, ties by scene order.
class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;

  int sortingOrder = 0;
  // Buttons and sliders on this canvas take presses within at least this square (reference
  // pixels) round their centre, however small they are drawn: 144 is 48 CSS px on a phone 360
  // CSS px wide, the smallest comfortable touch target. 0: exactly where drawn.
  float minimumTouchTarget = 0;

  static void Reflect(TypeBuilder<Canvas>& t);

  void OnEnable() override;
  void OnDisable() override;

  // The letterboxed 9:16 area of an output (the same as the world camera's): x, y, w, h.
  static glm::vec4 Viewport(glm::ivec2 outputSize);
  // The same for the engine's current screen.
  glm::vec4 viewport() const;
  // Output pixels per reference pixel.
  float scaleFactor() const;
  glm::vec2 ToScreen(glm::vec2 canvasPoint) const;
  glm::vec2 FromScreen(glm::vec2 screenPoint) const;
  // The canvas's own frame: the whole reference area.
  static UiFrame RootFrame();
  PixelRect ToPixels(const UiFrame& frame) const;
};

}  // namespace engine
