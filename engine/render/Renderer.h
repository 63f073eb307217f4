#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineMesh.h"

namespace engine {

class Engine;
class LineRenderer;
class Sprite;

// Buffers the render system keeps from frame to frame, so building a draw list allocates
// nothing once the first frames have sized them.
struct RenderScratch {
  struct CachedTexture {
    TextureRequest request;
    const Sprite* sprite = nullptr;  // made for this sprite: found again without comparing paths
    uint64_t frame = 0;              // the frame `index` belongs to
    int index = -1;
  };
  std::vector<glm::vec2> points;
  std::vector<float> widths;
  std::vector<Color> colors;
  LinePath line;                         // the line being drawn
  std::vector<DrawVertex> meshVertices;  // its mesh, before it joins the list
  std::vector<uint32_t> meshIndices;
  std::vector<CachedTexture> textures;
  size_t lastTexture = 0;
  uint64_t frame = 1;
};

// What a renderer needs to add itself to the frame's draw list.
struct RenderContext {
  RenderContext(Engine& engine, DrawList& list, const Camera& camera, RenderScratch& scratch);

  Engine& engine;
  DrawList& list;
  const Camera& camera;
  RenderScratch& scratch;
  WorldRect view;  // what the camera sees
  // The pass whose bounds picked this frame's renderers (see Renderer::BoundsOfThisFrame).
  uint64_t boundsPass = 0;

  // World point to output pixels (letterboxed viewport, origin top-left).
  glm::vec2 WorldToPixel(const glm::vec3& world) const { return WorldToPixel(glm::vec2(world)); }
  glm::vec2 WorldToPixel(const glm::vec2& world) const {
    return {origin_.x + world.x * ppu_, origin_.y - world.y * ppu_};
  }
  // Output pixels per world unit for this camera.
  float PixelsPerUnit() const { return ppu_; }
  // The frame's texture index for a request; repeated requests are found without building keys.
  int Texture(const TextureRequest& request);
  // The texture for a sprite drawn over drawnPixels (see Sprite::Request); -1 for a missing one.
  int SpriteTexture(const Sprite& sprite, glm::vec2 drawnPixels, bool repeat = false);

 private:
  int Cached(const std::string& path, int w, int h, bool repeat, const Sprite* sprite,
             const TextureRequest* request);
  glm::vec2 origin_{0.0f};  // output pixel of world (0, 0)
  float ppu_ = 1;
};

// Base of everything drawn in the world. Drawn in sorting order, ties by scene order; reports
// OnBecameInvisible / OnBecameVisible to its object's components once per transition.
class Renderer : public Component {
 public:
  int sortingOrder = 0;

  static void Reflect(TypeBuilder<Renderer>& t);

  void OnEnable() override;
  void OnDisable() override;

  virtual void Draw(RenderContext& ctx) = 0;
  // World-space bounds; false when there is nothing to see.
  virtual bool WorldBounds(glm::vec2& min, glm::vec2& max) const = 0;

  // Lines join their neighbours in the drawing order (see LineRenderer::PrepareJoins).
  virtual LineRenderer* AsLineRenderer() { return nullptr; }

  // Seen by a camera at the last visibility pass (true until the first pass).
  bool IsVisible() const { return visible_; }

 protected:
  // Whether the last WorldBounds call was the one that put this renderer in the frame being
  // drawn: nothing moves between the two, so what it worked out then still holds.
  bool BoundsOfThisFrame(const RenderContext& ctx) const {
    return boundsPass_ != 0 && boundsPass_ == ctx.boundsPass;
  }

 private:
  friend class RenderSystem;
  bool visible_ = true;
  bool visibilityKnown_ = false;
  uint64_t boundsPass_ = 0;   // the last pass of the render system that took its bounds
  size_t registryIndex_ = 0;  // place in the render system's list
  uint32_t sceneIndex_ = 0;   // depth-first place among the renderers
  uint64_t fingerprint_ = 0;  // ancestry the scene index was computed for
};

}  // namespace engine
