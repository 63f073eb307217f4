#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace engine {

class Engine;
class GameObject;
class LineRenderer;
class RenderBackend;

// Builds the frame's draw list from the main camera, the enabled renderers and the UI.
// Renderers draw in sorting order, ties by scene order (depth first, components in order);
// those wholly outside the view are skipped.
//
// Visibility: a renderer is seen while its bounds overlap any enabled camera's view. Each
// change calls OnBecameInvisible / OnBecameVisible on every component of its object, once per
// transition, in scene order. A renderer's first pass after it is enabled only records its
// state: one that starts out of view gets no OnBecameInvisible until it has been seen.
class RenderSystem {
 public:
  explicit RenderSystem(Engine& engine);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // Visibility callbacks (OnBecameInvisible / OnBecameVisible), once per transition.
  void UpdateVisibility();
  // Builds the draw list and hands it to the backend, if there is one. Right after a
  // visibility pass that called nobody back it reuses that pass's bounds, as a frame does: call
  // it before changing anything else.
  void Render(RenderBackend* backend);
  // Headless rule runs need no pictures: with this off and no backend, Render does nothing.
  bool drawWithoutBackend = true;

  // The list built by the last Render, and the renderers it drew in order.
  const DrawList& lastDrawList() const { return list_; }
  const std::vector<Renderer*>& lastDrawn() const { return drawn_; }

  // Called by renderers and cameras as they start and stop receiving calls.
  void Register(Renderer& renderer);
  void Unregister(Renderer& renderer);
  void AddCamera(Camera& camera);
  void RemoveCamera(Camera& camera);
  // See Camera::main.
  Camera* MainCamera() const;
  const std::vector<Camera*>& cameras() const { return cameras_; }
  size_t rendererCount() const { return renderers_.size(); }

 private:
  struct DrawItem {
    int order;
    uint32_t scene;
    Renderer* renderer;
    LineRenderer* line;  // the same renderer when it is a line
  };
  // What the last pass over the renderers found, beside them in the same order.
  struct Sight {
    glm::vec2 min{0.0f}, max{0.0f};
    int order = 0;
    uint32_t scene = 0;
    bool hasBounds = false;
    LineRenderer* line = nullptr;
  };
  struct Placed {
    const GameObject* object;
    size_t component;
    Renderer* renderer;
  };
  struct Transition {
    uint32_t scene;
    Handle<Renderer> renderer;
    bool seen;
  };
  void EnsureSceneOrder();
  void Number(const GameObject& object, uint32_t& next);
  void TakeBounds(size_t i);
  bool SeenByAnyCamera(size_t i);

  Engine& engine_;
  std::vector<Renderer*> renderers_;  // in the order they were enabled
  std::vector<Sight> sight_;          // one for each of them
  std::vector<Camera*> cameras_;
  bool orderDirty_ = true;
  bool boundsFresh_ = false;  // every renderer's bounds as the visibility pass just took them
  uint64_t boundsPass_ = 0;   // counts the passes that take every renderer's bounds
  uint64_t checkedHierarchy_ = ~uint64_t{0};  // engine hierarchy version the order was checked at
  std::vector<Placed> placed_;
  std::vector<DrawItem> items_;
  // Last frame's items before and after sorting: a still scene reuses the order.
  std::vector<DrawItem> lastItems_;
  std::vector<DrawItem> lastSorted_;
  std::vector<Renderer*> drawn_;
  std::vector<WorldRect> views_;
  std::vector<Transition> transitions_;
  DrawList list_;
  RenderScratch scratch_;
};

}  // namespace engine
