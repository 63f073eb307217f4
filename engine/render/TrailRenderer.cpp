/*
 * Turns an object's recent positions into a ribbon whose width and colour follow age. LateUpdate
 * drops points past their age, then records the current place; Draw walks the ring from newest to
 * oldest into a scratch path and hands it to AppendLineMesh. WorldBounds leaves head_ and spread_
 * behind, which Draw reuses when they belong to this frame. oldest_ and newest_ copy the ring's
 * two ends, so a change to points_ must keep them in step.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {

void TrailRenderer::Reflect(TypeBuilder<TrailRenderer>& t) {
  t.Base<Renderer>()
      .Field("time", &TrailRenderer::time, kTime)
      .Field("startWidth", &TrailRenderer::startWidth, kSize)
      .Field("endWidth", &TrailRenderer::endWidth, kSize)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance, kSize)
      .Field("emitting", &TrailRenderer::emitting)
      .Field("numCapVertices", &TrailRenderer::numCapVertices, kVertices)
      .Field("numCornerVertices", &TrailRenderer::numCornerVertices, kVertices)
      .Field("textureMode", &TrailRenderer::textureMode)
      .Field("material", &TrailRenderer::material)
      .Method("Clear", &TrailRenderer::Clear);
}

void TrailRenderer::Points::push_back(const Point& p) {
  if (size_ == cap_) {
    // A full ring doubles. Reading through operator[] straightens the wrapped order, so the copy
    // must finish before heap_, cap_ and head_ change: with head_ at 6 of 8, point 2 sits in slot
    // (6 + 2) & 7 = 0 and moves to slot 2.
    std::vector<Point> grown(2 * size_t{cap_});
    for (size_t i = 0; i < size_; ++i) grown[i] = (*this)[i];
    heap_ = std::move(grown);
    cap_ *= 2;
    head_ = 0;
  }
  Point* d = cap_ == kInline ? inline_.data() : heap_.data();
  d[(head_ + size_) & (cap_ - 1)] = p;
  ++size_;
}

// oldest_ and newest_ keep their old values: DropOld and LateUpdate test for an empty ring before
// using them, and the first new point sets both.
void TrailRenderer::Clear() { points_.clear(); }

glm::vec3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return glm::vec3(0.0f);
  return glm::vec3(points_[static_cast<size_t>(index)].position, 0.0f);
}

void TrailRenderer::DropOld(float now) {
  if (points_.empty() || !(now - oldest_ > time)) return;
  while (!points_.empty() && now - points_[0].time > time) points_.pop_front();
  if (!points_.empty()) oldest_ = points_[0].time;
}

void TrailRenderer::LateUpdate() {
  const float now = engine().time().time;
  DropOld(now);
  if (!emitting) return;
  const glm::vec2 here(transform().position());
  const bool none = points_.empty();
  // A resting emitter whose points have all aged out records its place afresh. With >=, a
  // minVertexDistance of 0 or less records a point at each update.
  if (none || glm::length(here - newest_) >= std::max(minVertexDistance, 0.0f)) {
    points_.push_back({here, now});
    newest_ = here;
    if (none) oldest_ = now;
  }
}

void TrailRenderer::Draw(RenderContext& ctx) {
  if (time <= 0 || points_.empty()) return;
  const float now = ctx.engine.time().time;
  // Fresh bounds already measured how far the points spread from the head.
  const bool fresh = BoundsOfThisFrame(ctx);
  const glm::vec2 head = fresh ? head_ : glm::vec2(transform().position());
  const float halfPixel = 0.5f / ctx.PixelsPerUnit();
  // Without emission the head is not part of the ribbon, so leftover points are drawn however
  // close they lie. spread_ is already squared, hence the squared limit.
  if (emitting && (fresh ? spread_ <= halfPixel * halfPixel : Still(head, halfPixel))) return;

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
        // The floor keeps a texture scale of zero from dividing by zero below, and abs lets a
        // mirrored scale ask for a positive size.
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
    // With time 5 and widths 0.1 to 0, a point aged 2.5 gets t = 0.5 and width 0.05. The early
    // return on time <= 0 keeps this division valid.
    const float t = std::clamp(age / time, 0.0f, 1.0f);
    path.Add(p, startWidth + (endWidth - startWidth) * t,
             Color::Lerp(startColor, endColor, t) * tint);
  };
  if (emitting) add(head, 0);
  for (size_t i = points_.size(); i-- > 0;) add(points_[i].position, now - points_[i].time);
  AppendLineMesh(ctx, path, style);
}

bool TrailRenderer::Still(const glm::vec2& head, float within) const {
  const float squared = within * within;
  for (size_t i = 0; i < points_.size(); ++i) {
    const glm::vec2 d = points_[i].position - head;
    if (glm::dot(d, d) > squared) return false;
  }
  return true;
}

bool TrailRenderer::WorldBounds(glm::vec2& min, glm::vec2& max) const {
  // The object itself always counts, so a trail that has faded does not read as unseen.
  head_ = glm::vec2(transform().position());
  min = max = head_;
  float spread = 0;
  for (size_t i = 0; i < points_.size(); ++i) {
    const glm::vec2 p = points_[i].position, d = p - head_;
    min = glm::min(min, p);
    max = glm::max(max, p);
    spread = std::max(spread, glm::dot(d, d));
  }
  spread_ = spread;
  const glm::vec2 grow(std::max(std::abs(startWidth), std::abs(endWidth)));
  min -= grow;
  max += grow;
  return true;
}

}  // namespace engine
