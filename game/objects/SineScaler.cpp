#include "game/objects/SineScaler.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace game {

void SineScaler::Reflect(engine::TypeBuilder<SineScaler>& t) {
  t.Field("ScaleLimit", &SineScaler::limit).Field("ScaleFrequency", &SineScaler::frequency);
}

void SineScaler::Start() { startScale = transform().localScale(); }

void SineScaler::Update() {
  const float t = engine().time().timeSinceLevelLoad;
  for (int c = 0; c < 3; ++c) scale[c] = startScale[c] + std::sin(t * frequency[c]) * limit[c];
  transform().SetLocalScale(scale);
}

}  // namespace game
