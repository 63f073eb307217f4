#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// A short burst of sprites (confetti, sparkles): Play() throws `count` particles from the
// object's position, each with a speed, a spin and a colour drawn from the engine's random
// generator, so a replay shows the same burst. Particles live in world space on the game clock,
// fall with `gravity` (a multiple of 9.81 down) and fade out over their lifetime.
class ParticleSystem : public Renderer {
 public:
  int count = 20;
  static constexpr int kMaxParticles = 10000;
  float lifetime = 1.0f;
  glm::vec2 speed{2.0f, 4.0f};  // world units per second, min and max
  float gravity = 1.0f;
  float spread = 360.0f;            // degrees around the object's up direction
  float size = 0.2f;                // world units across
  glm::vec2 spin{-180.0f, 180.0f};  // degrees per second, min and max
  std::shared_ptr<Sprite> sprite;   // none: plain squares
  std::vector<Color> colors;        // picked at random; none: white
  bool fadeOut = true;
  bool playOnAwake = true;       // burst at the first update after the system is enabled
  bool destroyOnFinish = false;  // remove the object once a burst is over

  static void Reflect(TypeBuilder<ParticleSystem>& t);

  void Play();
  void Stop();  // the live particles vanish
  bool IsPlaying() const { return !particles_.empty(); }
  size_t particleCount() const { return particles_.size(); }

  void OnEnable() override;
  void Update() override;
  void Draw(RenderContext& ctx) override;
  bool WorldBounds(glm::vec2& min, glm::vec2& max) const override;

 private:
  struct Particle {
    glm::vec2 position;
    glm::vec2 velocity;
    float age;
    float rotation;  // degrees
    float spin;
    Color color;
  };
  float Random(float lo, float hi);
  std::vector<Particle> particles_;
  bool awakePlayPending_ = false;
};

}  // namespace engine
