#pragma once
#include <array>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace game {

// Shows the player where the missed water goes: a drop that leaves the view splashes on the
// screen edge where it crossed, in the drop's own (skinned) colour, for a moment. The effects come
// from a small fixed pool, so a flood of lost drops costs nothing and never crowds the edge: a
// drop leaving next to a fresh splash adds none, and a full pool reuses its oldest splash.
class DropSplash : public engine::Renderer {
 public:
  static constexpr int kPoolSize = 6;

  std::shared_ptr<engine::Sprite> sprite;
  float lifetime = 0.4f;       // seconds
  float size = 1.3f;           // world units across at its widest
  float mergeDistance = 0.6f;  // world units: closer to a fresh splash than this, a drop adds none

  struct Effect {
    glm::vec2 at{0.0f};            // on the view's edge
    glm::vec2 inward{0.0f, 1.0f};  // from the edge into the view
    engine::Color color;
    float age = 0.0f;
    bool alive = false;
  };

  static void Reflect(engine::TypeBuilder<DropSplash>& t);

  // A drop at `dropAt` (world) has just left the view; nothing without a camera.
  void Splash(glm::vec2 dropAt, const engine::Color& color);
  int aliveCount() const;
  const std::array<Effect, kPoolSize>& effects() const { return pool_; }

  void Update() override;
  void Draw(engine::RenderContext& ctx) override;
  bool WorldBounds(glm::vec2& min, glm::vec2& max) const override;

 private:
  Effect* SlotFor(glm::vec2 at);
  std::array<Effect, kPoolSize> pool_{};
};

}  // namespace game
