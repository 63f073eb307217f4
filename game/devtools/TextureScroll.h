#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// Scrolls the main texture of its line's material (a moving strip, a conveyor's arrows).
class TextureScroll : public engine::Component {
 public:
  glm::vec2 speed{0.5f, 0.0f};  // texture repeats per second

  static void Reflect(engine::TypeBuilder<TextureScroll>& t);
  void Update() override;
};

}  // namespace game
