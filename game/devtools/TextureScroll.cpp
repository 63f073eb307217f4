/*
 * Moves the texture offset of a line's material a little each frame, scaled by frame time so the
 * pace does not depend on the frame rate.
 */
#include "game/devtools/TextureScroll.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

namespace game {

void TextureScroll::Reflect(engine::TypeBuilder<TextureScroll>& t) {
  t.Field("speed", &TextureScroll::speed, engine::kVelocity);
}

void TextureScroll::Update() {
  auto* line = GetComponent<engine::LineRenderer>();
  if (!line || !line->sharedMaterial) return;
  // The material is shared, so other renderers using it scroll too.
  glm::vec2& off = line->sharedMaterial->mainTextureOffset;
  off += speed * engine().time().deltaTime;
  // 1.25 becomes 0.25; fmod keeps the sign, so a negative speed stays between -1 and 0.
  off = glm::vec2(std::fmod(off.x, 1.0f), std::fmod(off.y, 1.0f));  // stay precise over time
}

}  // namespace game
