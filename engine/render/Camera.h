#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class Engine;

// An axis-aligned rectangle in world units.
struct WorldRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  bool Overlaps(const glm::vec2& otherMin, const glm::vec2& otherMax) const {
    return otherMin.x <= max.x && otherMax.x >= min.x && otherMin.y <= max.y && otherMax.y >= min.y;
  }
  bool Contains(const glm::vec2& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

// The orthographic world camera: orthographicSize world units from the centre to the top of
// a 9:16 view centred on the object's position, letterboxed into the output. Screen points
// are output pixels, origin top-left; a point in a bar maps outside the view.
class Camera : public Component {
 public:
  float orthographicSize = 9.6f;
  Color backgroundColor{0.957f, 0.937f, 0.894f, 1.0f};  // the paper

  static void Reflect(TypeBuilder<Camera>& t);

  // The first enabled camera on an object tagged "MainCamera", else the first enabled camera
  // (scene order); null when there is none.
  static Camera* main(Engine& engine);
  // World point to screen pixels through whichever camera is main when it is called: what a
  // replay in world coordinates needs, since each scene brings its own camera.
  static std::function<glm::vec2(glm::vec2)> MainWorldToScreen(Engine& engine);

  void OnEnable() override;
  void OnDisable() override;

  // z passes through: a screen point's z is its distance in front of the camera.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPx) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // The same mappings against a given viewport (x, y, w, h in output pixels).
  glm::vec2 PixelToWorld(const glm::vec2& px, const glm::ivec4& viewport) const;
  glm::vec2 WorldToPixel(const glm::vec2& world, const glm::ivec4& viewport) const;

  // What the camera sees, in world units.
  WorldRect ViewRect() const;
  glm::vec2 HalfExtents() const;
  // The letterboxed rectangle of the current screen.
  glm::ivec4 Viewport() const;
};

}  // namespace engine
