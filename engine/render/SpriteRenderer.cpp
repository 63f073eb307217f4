/*
 * Places a sprite as a quad in the world and adds it to the draw list. The bounds pass works out
 * the four corners and keeps them, and Draw uses them again when they belong to this frame, else
 * it computes them from the object's matrix. Both ways meet in DrawQuad, which picks the texture
 * from the size on screen.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {
constexpr Color kMissingColor{1, 0, 1, 1};
}  // namespace

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
  t.Base<Renderer>()
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
}

// The matrix's first two columns carry turn and scale, the fourth the position; depth is dropped.
// A 200 x 100 pixel sprite under the identity matrix has its top-left corner at (-1, 0.5).
void SpriteRenderer::Corners(const Sprite& sprite, RenderBackend* backend, const glm::mat4& m,
                             glm::vec2 out[4]) {
  const glm::vec2 h = sprite.WorldSize(backend) * 0.5f;
  const glm::vec2 centre(m[3]);
  const glm::vec2 ax = glm::vec2(m[0]) * h.x;  // local x axis in world, half a width long
  const glm::vec2 ay = glm::vec2(m[1]) * h.y;
  out[0] = centre - ax + ay;
  out[1] = centre + ax + ay;
  out[2] = centre + ax - ay;
  out[3] = centre - ax - ay;
}

void SpriteRenderer::DrawSprite(RenderContext& ctx, const Sprite& sprite, const glm::mat4& m,
                                const Color& color, bool flipX, bool flipY) {
  glm::vec2 world[4];
  Corners(sprite, ctx.engine.renderBackend(), m, world);
  DrawQuad(ctx, sprite, world, color, flipX, flipY);
}

void SpriteRenderer::DrawQuad(RenderContext& ctx, const Sprite& sprite, const glm::vec2 world[4],
                              const Color& color, bool flipX, bool flipY) {
  glm::vec2 px[4];
  for (int i = 0; i < 4; ++i) px[i] = ctx.WorldToPixel(world[i]);
  if (sprite.missing()) {
    // The box keeps the caller's alpha, so a missing sprite still fades with its renderer.
    ctx.list.AddQuad(-1, px, kMissingColor.WithAlpha(color.a));
    return;
  }
  // Rasterise at the size the quad covers on screen, whatever the turn.
  const glm::vec2 drawn(glm::length(px[1] - px[0]), glm::length(px[3] - px[0]));
  const int texture = ctx.SpriteTexture(sprite, drawn);
  // A flip swaps texture coordinates and leaves the corners alone, so bounds and the size on
  // screen do not depend on it.
  glm::vec2 uvMin(0.0f), uvMax(1.0f);
  if (flipX) std::swap(uvMin.x, uvMax.x);
  if (flipY) std::swap(uvMin.y, uvMax.y);
  ctx.list.AddQuad(texture, px, color, uvMin, uvMax);
}

void SpriteRenderer::Draw(RenderContext& ctx) {
  if (!sprite) return;
  if (BoundsOfThisFrame(ctx))
    DrawQuad(ctx, *sprite, corners_, color, flipX, flipY);
  else
    DrawSprite(ctx, *sprite, transform().localToWorldMatrix(), color, flipX, flipY);
}

// Without a sprite the kept corners are left as they were, which does no harm because Draw returns
// before reading them.
bool SpriteRenderer::WorldBounds(glm::vec2& min, glm::vec2& max) const {
  if (!sprite) return false;
  glm::vec2* c = corners_;
  Corners(*sprite, engine().renderBackend(), transform().localToWorldMatrix(), c);
  min = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
  max = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
  return true;
}

}  // namespace engine
