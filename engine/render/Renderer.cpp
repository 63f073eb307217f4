/*
 * Turns world positions into output pixels for one camera and gives out texture indices for the
 * frame's draw list. Image requests and sprites share one lookup, whose entries live in
 * RenderScratch and outlast the frame, while the list index in an entry holds only for the frame
 * it was made in. The base renderer enters and leaves the render system as it is enabled and
 * disabled.
 */
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {
// Enough for every sprite size and text of a scene; past it the cache starts over.
constexpr size_t kMaxCachedTextures = 512;
}  // namespace

RenderContext::RenderContext(Engine& e, DrawList& l, const Camera& c, RenderScratch& s)
    : engine(e), list(l), camera(c), scratch(s), view(c.ViewRect()) {
  const glm::ivec4 vp = l.viewport;
  const glm::vec2 half = c.HalfExtents();
  // The view's full height fills the viewport's: 1080 pixels over a half height of 5 give 108
  // pixels per unit.
  ppu_ = static_cast<float>(vp.w) / (2.0f * half.y);
  const glm::vec2 centre(c.transform().position());
  origin_ = {static_cast<float>(vp.x) + static_cast<float>(vp.z) * 0.5f - centre.x * ppu_,
             static_cast<float>(vp.y) + static_cast<float>(vp.w) * 0.5f + centre.y * ppu_};
}

int RenderContext::Cached(const std::string& path, int w, int h, bool repeat, const Sprite* sprite,
                          const TextureRequest* request) {
  auto& cache = scratch.textures;
  auto matches = [&](const RenderScratch::CachedTexture& c) {
    return c.request.pixelWidth == w && c.request.pixelHeight == h && c.request.repeat == repeat &&
           ((sprite && c.sprite == sprite) || c.request.path == path);
  };
  size_t slot = cache.size();
  if (scratch.lastTexture < cache.size() && matches(cache[scratch.lastTexture])) {
    slot = scratch.lastTexture;
  } else {
    for (size_t i = 0; i < cache.size(); ++i)
      if (matches(cache[i])) {
        slot = i;
        break;
      }
  }
  if (slot == cache.size()) {
    // Indices already given out this frame stay good, since they point into the draw list and not
    // into the cache.
    if (cache.size() >= kMaxCachedTextures) cache.clear();
    slot = cache.size();
    // Frame 0 marks the entry as stale, as scratch.frame starts at 1, so the check below gives it
    // its index.
    cache.push_back({request ? *request : sprite->Request({w, h}, repeat), sprite, 0, -1});
    if (sprite) {
      // Sprite::Request steps the size; keep the exact key the lookup used.
      cache.back().request.pixelWidth = w;
      cache.back().request.pixelHeight = h;
    }
  }
  RenderScratch::CachedTexture& c = cache[slot];
  if (c.frame != scratch.frame) {
    c.frame = scratch.frame;
    c.index = list.AddTexture(c.request);
  }
  scratch.lastTexture = slot;
  return c.index;
}

int RenderContext::Texture(const TextureRequest& request) {
  if (request.kind != TextureRequest::Kind::Image) return list.AddTexture(request);
  return Cached(request.path, request.pixelWidth, request.pixelHeight, request.repeat, nullptr,
                &request);
}

// An SVG's size is stepped before the lookup, so widths of 203.4 and 206 pixels both ask for 208.
// A PNG keeps 0 x 0, and one entry serves it at every drawn size.
int RenderContext::SpriteTexture(const Sprite& sprite, glm::vec2 drawnPixels, bool repeat) {
  if (sprite.missing()) return -1;
  int w = 0, h = 0;
  if (sprite.IsSvg()) {
    w = Sprite::RasterSize(std::abs(drawnPixels.x));
    h = Sprite::RasterSize(std::abs(drawnPixels.y));
  }
  return Cached(sprite.path(), w, h, repeat, &sprite, nullptr);
}

void Renderer::Reflect(TypeBuilder<Renderer>& t) {
  t.Field("sortingOrder", &Renderer::sortingOrder);
}

// The render system keeps a bare pointer, so an override of either method must still call this
// one.
void Renderer::OnEnable() { engine().render().Register(*this); }
void Renderer::OnDisable() { engine().render().Unregister(*this); }

}  // namespace engine
