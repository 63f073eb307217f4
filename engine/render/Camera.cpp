/*
 * Converts output pixels to world points and back from the camera's position, its half extents and
 * a viewport; the object's rotation and scale play no part. Enabling a camera registers it with
 * the render system and disabling removes it, and main asks that system which camera to use. The
 * public point conversions letterbox the current screen and leave the arithmetic to PixelToWorld
 * and WorldToPixel, which undo each other and flip y, since pixels count downwards.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {
// A zero size would divide by zero in the pixel mapping, and a tiny one would ask the
// rasteriser for sprites millions of pixels wide; a camera this small already sees a speck.
constexpr float kMinOrthographicSize = 0.01f;
}  // namespace

void Camera::Reflect(TypeBuilder<Camera>& t) {
  t.Field("orthographicSize", &Camera::orthographicSize, kCameraSize)
      .Field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::main(Engine& engine) { return engine.render().MainCamera(); }

void Camera::OnEnable() { engine().render().AddCamera(*this); }
void Camera::OnDisable() { engine().render().RemoveCamera(*this); }

glm::vec2 Camera::HalfExtents() const {
  // Raising the size here covers each caller that divides by the extents. The width follows from
  // the height: a size of 9.6 gives half extents of 5.4 by 9.6.
  const float h = std::max(orthographicSize, kMinOrthographicSize);
  return {h * static_cast<float>(kViewAspectWidth) / static_cast<float>(kViewAspectHeight), h};
}

WorldRect Camera::ViewRect() const {
  const glm::vec3 p = transform().position();
  const glm::vec2 e = HalfExtents();
  return {glm::vec2(p) - e, glm::vec2(p) + e};
}

glm::ivec4 Camera::Viewport() const {
  const Screen& s = engine().screen();
  return Letterbox({s.width, s.height});
}

glm::vec2 Camera::PixelToWorld(const glm::vec2& px, const glm::ivec4& viewport) const {
  const glm::vec3 p = transform().position();
  const glm::vec2 e = HalfExtents();
  const float vw = static_cast<float>(std::max(viewport.z, 1));
  const float vh = static_cast<float>(std::max(viewport.w, 1));
  const float u = (px.x - static_cast<float>(viewport.x)) / vw;  // 0..1 left to right
  const float v = (px.y - static_cast<float>(viewport.y)) / vh;  // 0..1 top to bottom
  // The centre, u = v = 0.5, lands on the camera's position; v = 0 is the top edge, p.y + e.y.
  return {p.x + (u * 2.0f - 1.0f) * e.x, p.y + (1.0f - v * 2.0f) * e.y};
}

glm::vec2 Camera::WorldToPixel(const glm::vec2& world, const glm::ivec4& viewport) const {
  const glm::vec3 p = transform().position();
  const glm::vec2 e = HalfExtents();
  const float u = ((world.x - p.x) / e.x + 1.0f) * 0.5f;
  const float v = (1.0f - (world.y - p.y) / e.y) * 0.5f;
  return {static_cast<float>(viewport.x) + u * static_cast<float>(viewport.z),
          static_cast<float>(viewport.y) + v * static_cast<float>(viewport.w)};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPx) const {
  const glm::vec2 w = PixelToWorld(glm::vec2(screenPx), Viewport());
  return {w.x, w.y, transform().position().z + screenPx.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec2 s = WorldToPixel(glm::vec2(world), Viewport());
  return {s.x, s.y, world.z - transform().position().z};
}

std::function<glm::vec2(glm::vec2)> Camera::MainWorldToScreen(Engine& engine) {
  // The function keeps a reference to the engine, which must outlive it. With no main camera the
  // world point comes back unchanged.
  return [&engine](glm::vec2 world) {
    const Camera* camera = Camera::main(engine);
    if (!camera) return world;
    const glm::vec3 p = camera->WorldToScreenPoint(glm::vec3(world, 0.0f));
    return glm::vec2(p.x, p.y);
  };
}

}  // namespace engine
