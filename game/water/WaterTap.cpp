/*
 * Meters out water drops by comparing the physics clock with the time of the last drop. Start
 * fixes the closing time, parent and sideways push before any pouring; FixedUpdate makes the
 * drops; TapClose, reached through the delayed call, disables the component. lastSpawnTime is the
 * only state carried from one step to the next.
 */
#include "game/water/WaterTap.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/Vocabulary.h"

namespace game {

void WaterTap::Reflect(engine::TypeBuilder<WaterTap>& t) {
  t.Field("WaterSpawnTimeInterval", &WaterTap::WaterSpawnTimeInterval, engine::kTime)
      .Field("TapClosingTime", &WaterTap::TapClosingTime, engine::kTime)
      .Field("lastSpawnTime", &WaterTap::lastSpawnTime)
      .Field("particleForce", &WaterTap::particleForce, engine::kForce)
      .Field("particlesParent", &WaterTap::particlesParent)
      .Field("count", &WaterTap::count, engine::kCount)
      .Field("SpawPos", &WaterTap::spout, engine::kLength)
      .Method(Calls::TapClose, &WaterTap::TapClose);
}

void WaterTap::Start() {
  const auto glasses =
      static_cast<float>(engine().FindGameObjectsWithTag(Tags::GlassParent).size());
  // The glasses are counted once, here: three at the default 2.5 s give 7.5 s, and glasses added
  // later do not extend it.
  Invoke(Calls::TapClose, TapClosingTime * glasses);
  if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
  particlesParent = &gameObject();
  // Only a warning: the sound and timer still run, but FixedUpdate makes no drops.
  if (!spout) engine::Log::warning("tap \"" + gameObject().Path() + "\" has no spout (SpawPos)");
  // Exact angles on purpose: only a tap laid fully on its side pours sideways.
  const float facing = transform().eulerAngles().z;
  if (facing == 90.0f)
    particleForce = {60.0f, 0.0f, 0.0f};
  else if (facing == 270.0f)
    particleForce = {-60.0f, 0.0f, 0.0f};
}

void WaterTap::FixedUpdate() {
  const float now = engine().time().time;
  // Strictly later: with an interval of 0.01 and a last drop at 1.00, a step at 1.02 pours.
  if (!(now > lastSpawnTime + WaterSpawnTimeInterval)) return;
  if (!spout) return;
  engine::GameObject* drop = engine().Instantiate(
      Resources::WaterDrop, spout->transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (drop) {
    if (auto* body = drop->GetComponent<engine::Rigidbody2D>())
      body->AddForce({particleForce.x, particleForce.y}, engine::ForceMode2D::Force);
    // The push is given before the drop is attached to the tap.
    if (particlesParent) drop->transform().SetParent(&particlesParent->transform(), true);
  }
  lastSpawnTime = now;
}

void WaterTap::TapClose() {
  if (auto* sound = GetComponent<engine::AudioSource>()) sound->Stop();
  SetEnabled(false);
}

}  // namespace game
