#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class Engine;

// What a renderer needs to add itself to the frame's draw list.
struct RenderContext {
  Engine& engine;
  DrawList& list;
  const Camera& camera;
  // World point to output pixels (letterboxed viewport, origin top-left).
  glm::vec2 WorldToPixel(const glm::vec3& world) const;
  // Output pixels per world unit for this camera.
  float PixelsPerUnit() const;
  int Texture(const TextureRequest& request) { return list.AddTexture(request); }
};

// Base of everything drawn in the world. Drawn in sorting order, ties by scene order; reports
// OnBecameInvisible / OnBecameVisible to its object's components once per transition.
class Renderer : public Component {
 public:
  int sortingOrder = 0;

  void OnEnable() override;
  void OnDisable() override;

  virtual void Draw(RenderContext& ctx) = 0;
  // World-space bounds; false when there is nothing to see.
  virtual bool WorldBounds(glm::vec2& min, glm::vec2& max) const = 0;

  bool isVisible() const { return visible_; }

 private:
  friend class RenderSystem;
  bool visible_ = true;
  bool visibilityKnown_ = false;
};

}  // namespace engine
