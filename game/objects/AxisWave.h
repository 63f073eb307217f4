#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldRange.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// Animates one vector of its object's local transform (position, Euler angles in degrees, or
// scale) around the value it had at start: start + wave(t * frequency) * amplitude per axis,
// t the scene clock. The wave is a sine unless a subclass says otherwise.
class AxisWave : public engine::Component {
 public:
  enum class Target { Position, Angles, Scale };
  explicit AxisWave(Target target) : target_(target) {}

  glm::vec3 amplitude{0.0f};
  glm::vec3 frequency{0.0f};  // radians per second
  // Written every frame; not scene data.
  glm::vec3 value{0.0f};
  glm::vec3 start{0.0f};

  void Start() override;
  void Update() override;

  Target target() const { return target_; }
  // True when the wave moves its object at all.
  bool Moves() const;

 protected:
  // Registers amplitude and frequency under the scene names of subclass T; the amplitude's
  // range is what the driven vector is (a length, an angle, a scale).
  template <class T>
  static void ReflectWave(engine::TypeBuilder<T>& t, const char* amplitudeName,
                          const engine::FieldRange& amplitudeRange, const char* frequencyName) {
    t.Field(amplitudeName, static_cast<glm::vec3 T::*>(&AxisWave::amplitude), amplitudeRange)
        .Field(frequencyName, static_cast<glm::vec3 T::*>(&AxisWave::frequency),
               engine::kFrequency);
  }

  // The offset, in units of amplitude, of axis `axis` at phase `angle`.
  virtual float Wave(int axis, float angle) const;
  // False for a frame that writes nothing.
  virtual bool Writes() const { return true; }

 private:
  glm::vec3 Read() const;
  void Write(const glm::vec3& v);

  Target target_;
};

}  // namespace game
