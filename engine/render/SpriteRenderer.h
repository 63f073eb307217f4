#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class RenderBackend;
class Sprite;

// Draws a sprite centred on its object: sprite pixels / 100 world units, times the object's
// scale, turned with it. SVGs are rasterised at the size they cover on screen.
class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  static void Reflect(TypeBuilder<SpriteRenderer>& t);

  void Draw(RenderContext& ctx) override;
  bool WorldBounds(glm::vec2& min, glm::vec2& max) const override;

  // A sprite quad placed by a local-to-world matrix (shared with effects drawn as sprites).
  // A missing sprite shows as a magenta box.
  static void DrawSprite(RenderContext& ctx, const Sprite& sprite, const glm::mat4& localToWorld,
                         const Color& color, bool flipX = false, bool flipY = false);
  // The world corners of a sprite quad: top-left, top-right, bottom-right, bottom-left.
  static void Corners(const Sprite& sprite, RenderBackend* backend, const glm::mat4& localToWorld,
                      glm::vec2 out[4]);

 private:
  static void DrawQuad(RenderContext& ctx, const Sprite& sprite, const glm::vec2 world[4],
                       const Color& color, bool flipX, bool flipY);
  mutable glm::vec2 corners_[4];  // as the last WorldBounds found them
};

}  // namespace engine
