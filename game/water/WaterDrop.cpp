/*
 * Runs a drop through its two states, water and steam, and reports when it leaves the view. A
 * collision with a hot object makes the one-way change and stamps startTime, from which ScaleDown
 * derives size and opacity at every physics step until the drop is destroyed. Separately, the
 * visibility callbacks share reportedOut_, so one exit gives one report.
 */
#include "game/water/WaterDrop.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/Vocabulary.h"
#include "game/level/GameManager.h"
#include "game/water/DropSplash.h"

namespace game {

void WaterDrop::Reflect(engine::TypeBuilder<WaterDrop>& t) {
  t.Field("GasFlotability", &WaterDrop::vaporGravityScale, engine::kForce)
      .Field("particleLifeTime", &WaterDrop::particleLifeTime, engine::kTime)
      .Field("startTime", &WaterDrop::startTime)
      .Field("scaleValue", &WaterDrop::scaleValue, engine::kScale)
      .Field("gas", &WaterDrop::gas)
      .Field("vaporSprite", &WaterDrop::vaporSprite);
}

void WaterDrop::FixedUpdate() { ScaleDown(); }

void WaterDrop::ScaleDown() {
  if (!gas) return;
  // Remaining life as a fraction: with a lifetime of 1 s, 0.25 s after the change gives 0.75, and
  // an opacity of 0.9 * 0.75 = 0.675.
  scaleValue = 1.0f - (engine().time().time - startTime) / particleLifeTime;
  if (scaleValue <= 0.0f) {
    engine().Destroy(gameObject());
    return;
  }
  transform().SetLocalScale({scaleValue, scaleValue, 0.0f});
  // Steam thins out as it rises.
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->color.a = 0.9f * scaleValue;
}

void WaterDrop::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // Steam stays steam: a second hot contact must not reset startTime and prolong its life.
  if (gas || !collision.collider) return;
  // The body's object is preferred, so a collider that belongs to a body is judged by the tag on
  // that body.
  const engine::GameObject& other =
      collision.rigidbody ? collision.rigidbody->gameObject() : collision.collider->gameObject();
  if (!other.CompareTag(Tags::Hot)) return;
  startTime = engine().time().time;
  gas = true;
  if (auto* trail = GetComponent<engine::TrailRenderer>()) engine().Destroy(*trail);
  auto* sprite = GetComponent<engine::SpriteRenderer>();
  if (sprite) {
    if (vaporSprite) sprite->sprite = vaporSprite;
    // Starts at the same 0.9 opacity that ScaleDown fades from, so the change shows no jump.
    sprite->color = engine::Color{1.0f, 1.0f, 1.0f, 0.9f};
  }
  if (auto* body = GetComponent<engine::Rigidbody2D>()) {
    body->SetVelocity({0.0f, 0.0f});
    body->SetGravityScale(vaporGravityScale);
  }
  // Vapour touches nothing any more, glasses included.
  if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
  if (sprite) sprite->sortingOrder = 3;
}

// The drop's own picture decides; its trail going out of view after it is no second loss.
bool WaterDrop::DropVisible() const {
  const auto* sprite = GetComponent<engine::SpriteRenderer>();
  return sprite && sprite->IsVisible();
}

void WaterDrop::OnBecameInvisible() {
  // Both the sprite and the trail can leave the view. While the sprite is still visible nothing is
  // lost, and once the loss is reported the trail's later exit is ignored.
  if (reportedOut_ || DropVisible()) return;
  reportedOut_ = true;
  auto* gm = engine().FindObjectOfType<GameManager>();
  if (!gm) return;
  // Comes before the steam test below, so escaping steam counts as lost water but makes no splash.
  gm->WaterLost();
  // Show the miss where it crossed the edge; steam drifting off is not water the player aimed.
  if (gas) return;
  if (auto* splash = engine().FindObjectOfType<DropSplash>()) {
    const auto* sprite = GetComponent<engine::SpriteRenderer>();
    splash->Splash(glm::vec2(transform().position()),
                   sprite ? sprite->color : engine::Color::White());
  }
}

void WaterDrop::OnBecameVisible() {
  // Only the sprite coming back allows another report; a trail seen alone does not.
  if (DropVisible()) reportedOut_ = false;
}

}  // namespace game
