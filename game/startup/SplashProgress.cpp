#include "game/startup/SplashProgress.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/startup/AdManager.h"

namespace game {

void SplashProgress::Reflect(engine::TypeBuilder<SplashProgress>& t) {
  t.Field("fill", &SplashProgress::fill)
      .Field("caption", &SplashProgress::caption)
      .Field("captionText", &SplashProgress::captionText);
}

void SplashProgress::Update() {
  const float t = engine().time().timeSinceLevelLoad;
  const AdManager* ads = AdManager::Instance(engine());
  const float wait = ads ? ads->handOverDelay : 0.0f;
  if (fill) fill->SetFillAmount(wait > 0 ? std::clamp(t / wait, 0.0f, 1.0f) : 1.0f);
  if (caption) {
    const int dots = static_cast<int>(t * 3.0f) % 4;
    caption->text = captionText + std::string(static_cast<size_t>(dots), '.');
  }
}

}  // namespace game
