#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {

void TrailRenderer::Reflect(TypeBuilder<TrailRenderer>& t) {
  t.Base<Renderer>()
      .Field("time", &TrailRenderer::time)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("emitting", &TrailRenderer::emitting)
      .Field("numCapVertices", &TrailRenderer::numCapVertices)
      .Field("numCornerVertices", &TrailRenderer::numCornerVertices)
      .Field("textureMode", &TrailRenderer::textureMode)
      .Field("material", &TrailRenderer::material)
      .Method("Clear", &TrailRenderer::Clear);
}

void TrailRenderer::Clear() {
  points_.clear();
  first_ = 0;
}

glm::vec3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return glm::vec3(0.0f);
  return glm::vec3(points_[first_ + static_cast<size_t>(index)].position, 0.0f);
}

void TrailRenderer::DropOld(float now) {
  if (first_ == points_.size() || !(now - oldest_ > time)) return;
  while (first_ < points_.size() && now - points_[first_].time > time) ++first_;
  if (first_ < points_.size()) oldest_ = points_[first_].time;
  // Shift the live points down once the dead ones are the larger part.
  if (first_ > 32 && first_ * 2 > points_.size()) {
    points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(first_));
    first_ = 0;
  }
}

void TrailRenderer::LateUpdate() {
  const float now = engine().time().time;
  DropOld(now);
  if (!emitting) return;
  const glm::vec2 here(transform().position());
  const bool none = first_ == points_.size();
  if (none || glm::length(here - newest_) >= std::max(minVertexDistance, 0.0f)) {
    points_.push_back({here, now});
    newest_ = here;
    if (none) oldest_ = now;
  }
}

void TrailRenderer::Draw(RenderContext& ctx) {
  if (time <= 0 || first_ == points_.size()) return;
  const float now = ctx.engine.time().time;

  Color tint = Color::White();
  LineStyle style;
  style.capVertices = numCapVertices;
  style.cornerVertices = numCornerVertices;
  style.textureMode = textureMode;
  if (material) {
    tint = material->color();
    style.uvScale = material->mainTextureScale;
    style.uvOffset = material->mainTextureOffset;
    if (const Sprite* tex = material->mainTexture.get()) {
      if (tex->missing()) {
        tint = Color{1, 0, 1, tint.a};
      } else {
        const float ppu = ctx.PixelsPerUnit();
        const glm::vec2 scale = glm::max(glm::abs(style.uvScale), glm::vec2(1e-3f));
        const float across = std::max(std::abs(startWidth), std::abs(endWidth));
        style.texture = ctx.SpriteTexture(*tex, {ppu / scale.x, across * ppu / scale.y}, true);
      }
    }
  }
  // Newest first: the head at the object, then back in time.
  LinePath& path = ctx.scratch.line;
  path.Clear(style.texture >= 0);
  auto add = [&](const glm::vec2& p, float age) {
    const float t = std::clamp(age / time, 0.0f, 1.0f);
    path.Add(p, startWidth + (endWidth - startWidth) * t, Color::Lerp(startColor, endColor, t) * tint);
  };
  if (emitting) add(BoundsOfThisFrame(ctx) ? head_ : glm::vec2(transform().position()), 0);
  for (size_t i = points_.size(); i-- > first_;) add(points_[i].position, now - points_[i].time);
  AppendLineMesh(ctx, path, style);
}

bool TrailRenderer::WorldBounds(glm::vec2& min, glm::vec2& max) const {
  // The object itself always counts, so a trail that has faded does not read as unseen.
  head_ = glm::vec2(transform().position());
  min = max = head_;
  for (size_t i = first_; i < points_.size(); ++i) {
    min = glm::min(min, points_[i].position);
    max = glm::max(max, points_[i].position);
  }
  const glm::vec2 grow(std::max(std::abs(startWidth), std::abs(endWidth)));
  min -= grow;
  max += grow;
  return true;
}

}  // namespace engine
