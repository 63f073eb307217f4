#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"

namespace engine {

class Engine;
class GameObject;
class Graphic;
class Selectable;
struct DrawList;

// Routes the pointer to the UI before behaviours run, and draws the canvases above the world.
// A press on a selectable (an interactable button or slider) selects it; a press anywhere else
// clears the selection, so game code can ask whether an element is selected.
class EventSystem {
 public:
  explicit EventSystem(Engine& engine);
  ~EventSystem();

  // Called by the engine right after input is read.
  void ProcessPointer();
  // Every enabled canvas in sortingOrder (ties by scene order), each in hierarchy order.
  void AppendDraw(DrawList& list);

  Selectable* currentSelected() const { return selected_.get(); }
  GameObject* currentSelectedGameObject() const;
  bool IsAnySelected() const { return currentSelected() != nullptr; }
  void SetSelected(Selectable* selectable);
  // Whether the last press or release landed on a blocking UI graphic.
  bool IsPointerOverGameObject() const { return pointerOverUi_; }

  // Canvases tell the event system when they start and stop showing.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

  // The front-most raycast-target graphic at a screen point, or null.
  Graphic* Raycast(glm::vec2 screenPoint) const;
  // The selectable that owns the graphic under a screen point, or null.
  Selectable* SelectableAt(glm::vec2 screenPoint) const;

 private:
  using GraphicFn = std::function<void(Graphic&, const Canvas&, const PixelRect&)>;
  // Visits active, enabled graphics back to front (draw order).
  void ForEachGraphic(const GraphicFn& fn) const;
  // Child indices from the root down: compares as scene order.

  Engine& engine_;
  std::vector<Handle<Canvas>> canvases_;  // enabled ones, in the order they were enabled
  Handle<Selectable> selected_;
  Handle<Selectable> pressed_;
  bool pointerOverUi_ = false;
};

}  // namespace engine
