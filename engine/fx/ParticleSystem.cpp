/*
 * Simulates and draws bursts of particles held in one vector. Play appends particles, Update moves
 * and ages them and drops the expired ones, and Draw and WorldBounds read the result without
 * changing it. OnEnable only raises a flag, which the next Update turns into a Play when
 * playOnAwake is set. Positions are in world space, so moving the object later does not drag along
 * particles already thrown.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/Angles.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
}  // namespace

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
  t.Base<Renderer>()
      .Field("count", &ParticleSystem::count, kCount)
      .Field("lifetime", &ParticleSystem::lifetime, kTime)
      .Field("speed", &ParticleSystem::speed, kVelocity)
      .Field("gravity", &ParticleSystem::gravity, kForce)
      .Field("spread", &ParticleSystem::spread, kAngle)
      .Field("size", &ParticleSystem::size, kSize)
      .Field("spin", &ParticleSystem::spin, kAngle)
      .Field("sprite", &ParticleSystem::sprite)
      .Field("colors", &ParticleSystem::colors)
      .Field("fadeOut", &ParticleSystem::fadeOut)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("destroyOnFinish", &ParticleSystem::destroyOnFinish)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop);
}

float ParticleSystem::Random(float lo, float hi) { return lo + (hi - lo) * engine().RandomValue(); }

void ParticleSystem::Play() {
  const glm::vec2 origin(transform().position());
  const glm::vec2 up(transform().up());
  // The middle of the fan is the object's up direction as an angle: up (0, 1) gives 90 degrees, so
  // a spread of 90 throws between 45 and 135.
  const float base = std::atan2(up.y, up.x);
  // A burst is a handful of sprites; a huge count would exhaust memory drawing them.
  const int room =
      kMaxParticles - static_cast<int>(std::min<size_t>(particles_.size(), kMaxParticles));
  if (count > room)
    Log::WarnOnce("particles@" + gameObject().Path(),
                  "ParticleSystem on " + gameObject().Path() + ": " + std::to_string(count) +
                      " particles asked, at most " + std::to_string(kMaxParticles) + " live");
  // Only the free places are filled: with 9990 live and a count of 20, room is 10 and ten are
  // added. A zero or negative count adds none.
  const int n = std::min(count, room);
  for (int i = 0; i < n; ++i) {
    // The random draws come in a fixed order for each particle: angle, speed, rotation, spin, then
    // colour if there are any. Reordering them changes the burst a given random sequence produces.
    const float angle = base + Random(-0.5f, 0.5f) * spread * kRadPerDeg;
    const float v = Random(speed.x, speed.y);
    Particle p;
    p.position = origin;
    p.velocity = glm::vec2(std::cos(angle), std::sin(angle)) * v;
    p.age = 0.0f;
    p.rotation = Random(0.0f, 360.0f);
    p.spin = Random(spin.x, spin.y);
    p.color = colors.empty() ? Color::White()
                             : colors[engine().RandomRange(0, static_cast<int>(colors.size()))];
    particles_.push_back(p);
  }
}

void ParticleSystem::Stop() { particles_.clear(); }

// The burst waits for the update, so code that adds a system can still set it up (or turn
// playOnAwake off) first.
void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  awakePlayPending_ = true;
}

void ParticleSystem::Update() {
  if (awakePlayPending_) {
    // The flag drops even when playOnAwake is off, so turning that on later does not start a late
    // burst.
    awakePlayPending_ = false;
    if (playOnAwake) Play();
  }
  if (particles_.empty()) return;
  const float dt = engine().time().deltaTime;
  for (Particle& p : particles_) {
    // Velocity changes before position, so the step already uses the new speed: with gravity 1 and
    // dt 0.1, a particle at rest gains -0.981 and moves down 0.0981.
    p.velocity.y -= gravity * kGravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    p.age += dt;
  }
  std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
  // Reached only when this update began with live particles, because of the early return above. A
  // system that never played, or was emptied by Stop, keeps its object.
  if (particles_.empty() && destroyOnFinish) engine().Destroy(gameObject());
}

void ParticleSystem::Draw(RenderContext& ctx) {
  // Sprites are scaled so their longer side is `size` across.
  float spriteScale = 1.0f;
  if (sprite) {
    const glm::vec2 w = sprite->WorldSize(ctx.engine.renderBackend());
    // A sprite 2 by 1 units with size 0.2 is scaled by 0.1. The tiny floor keeps a sprite of no
    // extent from dividing by zero.
    spriteScale = size / std::max({w.x, w.y, 1e-6f});
  }
  for (const Particle& p : particles_) {
    Color c = p.color;
    if (fadeOut && lifetime > 0.0f) c.a *= std::clamp(1.0f - p.age / lifetime, 0.0f, 1.0f);
    // The matrix applies right to left: scale, then turn about the particle's own origin, then
    // move into place.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(p.position, 0.0f));
    m = glm::rotate(m, p.rotation * kRadPerDeg, glm::vec3(0.0f, 0.0f, 1.0f));
    if (sprite) {
      m = glm::scale(m, glm::vec3(spriteScale, spriteScale, 1.0f));
      SpriteRenderer::DrawSprite(ctx, *sprite, m, c);
      continue;
    }
    const float h = size * 0.5f;
    const glm::vec2 local[4] = {{-h, h}, {h, h}, {h, -h}, {-h, -h}};
    glm::vec2 px[4];
    for (int i = 0; i < 4; ++i)
      px[i] = ctx.WorldToPixel(glm::vec2(m * glm::vec4(local[i], 0.0f, 1.0f)));
    ctx.list.AddQuad(-1, px, c);
  }
}

bool ParticleSystem::WorldBounds(glm::vec2& min, glm::vec2& max) const {
  if (particles_.empty()) return false;
  // Half the diagonal covers a particle at any turn.
  const float r = size * 0.7072f;
  min = max = particles_.front().position;
  for (const Particle& p : particles_) {
    min = glm::min(min, p.position);
    max = glm::max(max, p.position);
  }
  // The factor 0.7072 is just above half the square root of 2, so a size of 0.2 widens the box by
  // about 0.1414 on each side.
  min -= glm::vec2(r);
  max += glm::vec2(r);
  return true;
}

}  // namespace engine
