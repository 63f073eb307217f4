/*
 * Keeps short-lived splash marks in a fixed array and draws them itself. Splash works out the edge
 * point and the direction into the view, then asks SlotFor for a place in the pool. Update ages
 * the live effects and retires them, while Draw derives size, fade and rotation from age alone, so
 * nothing else has to be stored per frame.
 */
#include "game/water/DropSplash.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void DropSplash::Reflect(engine::TypeBuilder<DropSplash>& t) {
  t.Base<engine::Renderer>()
      .Field("sprite", &DropSplash::sprite)
      .Field("lifetime", &DropSplash::lifetime, engine::kTime)
      .Field("size", &DropSplash::size, engine::kSize)
      .Field("mergeDistance", &DropSplash::mergeDistance);
}

void DropSplash::Splash(glm::vec2 dropAt, const engine::Color& color) {
  const engine::Camera* camera = engine::Camera::main(engine());
  if (!camera) return;
  const engine::WorldRect view = camera->ViewRect();
  // Clamping moves a drop outside the view to the nearest edge point; one still inside keeps its
  // position.
  const glm::vec2 at = glm::clamp(dropAt, view.min, view.max);
  // Past a corner both axes are set, giving a diagonal that is normalized when the effect is
  // stored.
  glm::vec2 inward{0.0f};
  if (dropAt.x < view.min.x) inward.x = 1.0f;
  if (dropAt.x > view.max.x) inward.x = -1.0f;
  if (dropAt.y < view.min.y) inward.y = 1.0f;
  if (dropAt.y > view.max.y) inward.y = -1.0f;
  if (inward == glm::vec2(0.0f)) {
    // Still inside by its centre (a large drop): the nearest edge is the one it crossed.
    const float toEdge[4] = {at.x - view.min.x, view.max.x - at.x, at.y - view.min.y,
                             view.max.y - at.y};
    // Same order as toEdge: left, right, bottom, top. With x from -5 to 5 and a drop at x = 4.8,
    // the right edge is 0.2 away, so index 1 gives {-1, 0}.
    const glm::vec2 normals[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    inward = normals[std::min_element(toEdge, toEdge + 4) - toEdge];
  }
  Effect* slot = SlotFor(at);
  if (!slot) return;
  *slot = Effect{at, glm::normalize(inward), color, 0.0f, true};
}

// A free slot, else the oldest splash; none when a young splash already marks the spot.
DropSplash::Effect* DropSplash::SlotFor(glm::vec2 at) {
  Effect* oldest = nullptr;
  Effect* free = nullptr;
  // The scan goes on after a free slot is found, because a later entry may still be the young
  // splash that rules out a new one.
  for (Effect& e : pool_) {
    if (!e.alive) {
      if (!free) free = &e;
      continue;
    }
    // Young means the first half of the lifetime: under 0.2 s with the default 0.4 s.
    if (e.age < lifetime * 0.5f && glm::distance(e.at, at) < mergeDistance) return nullptr;
    if (!oldest || e.age > oldest->age) oldest = &e;
  }
  return free ? free : oldest;
}

int DropSplash::aliveCount() const {
  return static_cast<int>(
      std::count_if(pool_.begin(), pool_.end(), [](const Effect& e) { return e.alive; }));
}

void DropSplash::Update() {
  const float dt = engine().time().deltaTime;
  for (Effect& e : pool_) {
    if (!e.alive) continue;
    e.age += dt;
    if (e.age >= lifetime) e.alive = false;
  }
}

void DropSplash::Draw(engine::RenderContext& ctx) {
  if (!sprite) return;
  const glm::vec2 w = sprite->WorldSize(ctx.engine.renderBackend());
  // Scales the longer side to `size`; the tiny floor prevents a division by zero for a sprite
  // without extent.
  const float fit = size / std::max({w.x, w.y, 1e-6f});
  for (const Effect& e : pool_) {
    if (!e.alive) continue;
    // Growth runs from 0.6 at t = 0 through 0.9 at t = 0.5 to 1.0 at the end.
    const float t = std::clamp(e.age / lifetime, 0.0f, 1.0f);
    // Bursts out fast and settles while it fades.
    const float grow = 0.6f + 0.4f * (1.0f - (1.0f - t) * (1.0f - t));
    engine::Color c = e.color;
    // At t = 0.7 the factor is 1 - 0.3 / 0.6 = 0.5.
    c.a *= t < 0.4f ? 1.0f : 1.0f - (t - 0.4f) / 0.6f;  // full strength first, then gone
    const float turn = std::atan2(e.inward.y, e.inward.x) - 1.5707963f;  // sprite up = inward
    // Applied to the sprite in reverse order: scaled, then turned, then moved, so it turns about
    // its own origin.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(e.at, 0.0f));
    m = glm::rotate(m, turn, glm::vec3(0.0f, 0.0f, 1.0f));
    m = glm::scale(m, glm::vec3(fit * grow, fit * grow, 1.0f));
    engine::SpriteRenderer::DrawSprite(ctx, *sprite, m, c);
  }
}

bool DropSplash::WorldBounds(glm::vec2& min, glm::vec2& max) const {
  bool any = false;
  // Half the diagonal of a square `size` wide, rounded up, so the box holds at any rotation.
  const float r = size * 0.7072f;
  for (const Effect& e : pool_) {
    if (!e.alive) continue;
    // The first live effect sets the box and later ones widen it; with none alive, min and max are
    // left untouched.
    min = any ? glm::min(min, e.at - r) : e.at - r;
    max = any ? glm::max(max, e.at + r) : e.at + r;
    any = true;
  }
  return any;
}

}  // namespace game
