/*
 * Pours drops from a spout at a limited rate until a delayed call shuts it off. Start schedules
 * TapClose, starts the sound and settles the sideways force; FixedUpdate then makes at most one
 * drop per step. TapClose ends it by stopping the sound and disabling the component.
 */
#include "game/water/ParticleGenerator.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/Vocabulary.h"

namespace game {

void ParticleGenerator::Reflect(engine::TypeBuilder<ParticleGenerator>& t) {
  t.Field("WaterSpawnTimeInterval", &ParticleGenerator::WaterSpawnTimeInterval, engine::kTime)
      .Field("TapClosingTime", &ParticleGenerator::TapClosingTime, engine::kTime)
      .Field("lastSpawnTime", &ParticleGenerator::lastSpawnTime)
      .Field("particleForce", &ParticleGenerator::particleForce, engine::kForce)
      .Field("particlesParent", &ParticleGenerator::particlesParent)
      .Field("count", &ParticleGenerator::count, engine::kCount)
      .Field("SpawPos", &ParticleGenerator::SpawPos, engine::kLength)
      .Method(Calls::TapClose, &ParticleGenerator::TapClose);
}

void ParticleGenerator::Start() {
  const auto glasses =
      static_cast<float>(engine().FindGameObjectsWithTag(Tags::GlassParent).size());
  // With a closing time of 2.5 s and two glasses the tap closes after 5 s; with no glasses the
  // delay is zero.
  Invoke(Calls::TapClose, TapClosingTime * glasses);
  if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
  // Replaces whatever parent was loaded, so the drops become children of the tap.
  particlesParent = &gameObject();
  if (!SpawPos) engine::Log::warning("tap \"" + gameObject().Path() + "\" has no spout (SpawPos)");
  // Exact angles on purpose: only a tap laid fully on its side pours sideways.
  const float facing = transform().eulerAngles().z;
  // At other angles the force keeps the value it already had.
  if (facing == 90.0f)
    particleForce = {60.0f, 0.0f, 0.0f};
  else if (facing == 270.0f)
    particleForce = {-60.0f, 0.0f, 0.0f};
}

void ParticleGenerator::FixedUpdate() {
  const float now = engine().time().time;
  if (!(now > lastSpawnTime + WaterSpawnTimeInterval)) return;
  // Leaves before the time is recorded, so a spout set later pours at the next step.
  if (!SpawPos) return;
  engine::GameObject* drop =
      engine().Instantiate(Resources::DynamicParticle, SpawPos->transform().position(),
                           glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (drop) {
    if (auto* body = drop->GetComponent<engine::Rigidbody2D>())
      body->AddForce({particleForce.x, particleForce.y}, engine::ForceMode2D::Force);
    if (particlesParent) drop->transform().SetParent(&particlesParent->transform(), true);
  }
  // Set even when no drop was made, so a failed attempt also waits out the interval. Taking the
  // current time rather than adding the interval means a delay is not followed by a burst.
  lastSpawnTime = now;
}

void ParticleGenerator::TapClose() {
  if (auto* sound = GetComponent<engine::AudioSource>()) sound->Stop();
  SetEnabled(false);
}

}  // namespace game
