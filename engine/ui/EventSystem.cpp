/*
 * Draws the canvases and finds what lies under the pointer through one shared traversal, so hit
 * testing follows the same order and rectangles as drawing. ProcessPointer turns button edges into
 * down, drag and up events for one selectable at a time, remembered in pressed_ from press to
 * release. Selection is separate and outlives the release. Canvases and selectables are held
 * through handles, which are checked before use because their objects can go away in between.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineTypes.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Depth first, an object's own graphics before its children's, so children draw on top. All
// graphics on one object share its rectangle.
void Walk(GameObject& o, const UiFrame& frame, const Canvas& canvas,
          const std::function<void(Graphic&, const Canvas&, const PixelRect&)>& fn) {
  const PixelRect rect = canvas.ToPixels(frame);
  for (const auto& c : o.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->IsActiveAndEnabled())
      fn(*g, canvas, rect);
  for (const auto& child : o.children()) {
    // A nested canvas is drawn on its own, in its own sorting order.
    if (!child->activeSelf() || child->GetComponent<Canvas>()) continue;
    Walk(*child, RectTransform::ChildFrame(frame, *child), canvas, fn);
  }
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {}
EventSystem::~EventSystem() = default;

GameObject* EventSystem::currentSelectedGameObject() const {
  Selectable* s = currentSelected();
  return s ? &s->gameObject() : nullptr;
}

void EventSystem::SetSelected(Selectable* selectable) {
  selected_ = Handle<Selectable>(selectable);
}

void EventSystem::AddCanvas(Canvas& canvas) { canvases_.emplace_back(canvas); }

void EventSystem::RemoveCanvas(Canvas& canvas) {
  // Takes the chance to drop handles whose canvas no longer exists.
  std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h.get() == &canvas; });
}

void EventSystem::ForEachGraphic(const GraphicFn& fn) const {
  // Sorting order first, then scene order (depth first), whatever order they were enabled in.
  struct Entry {
    Canvas* canvas;
    std::vector<size_t> place;
  };
  std::vector<Entry> order;
  for (const auto& h : canvases_)
    if (Canvas* c = h.get(); c && c->IsActiveAndEnabled())
      order.push_back({c, engine_.ScenePlace(c->gameObject())});
  std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
    if (a.canvas->sortingOrder != b.canvas->sortingOrder)
      return a.canvas->sortingOrder < b.canvas->sortingOrder;
    // Places compare element by element: {0, 2} comes before {0, 2, 1}, which comes before {1}, so
    // a parent precedes its descendants.
    return a.place < b.place;
  });
  for (const Entry& e : order) Walk(e.canvas->gameObject(), Canvas::RootFrame(), *e.canvas, fn);
}

void EventSystem::AppendDraw(DrawList& list) {
  ForEachGraphic([&](Graphic& g, const Canvas& canvas, const PixelRect& rect) {
    UiDrawContext ctx{list, canvas, rect, canvas.scaleFactor()};
    g.DrawUi(ctx);
  });
}

Graphic* EventSystem::Raycast(glm::vec2 p) const {
  Graphic* hit = nullptr;
  // Later graphics draw on top: the last one containing the point is the front-most.
  ForEachGraphic([&](Graphic& g, const Canvas& canvas, const PixelRect& rect) {
    if (!g.raycastTarget || rect.empty()) return;
    PixelRect area = rect;
    // A small button's own graphic answers within the canvas's minimum touch target.
    if (canvas.minimumTouchTarget > 0 && g.GetComponent<Selectable>()) {
      // The area only ever grows, about the centre. With a minimum of 144 and a scale factor of
      // 0.5 the square is 72 pixels, so a 40x100 rectangle answers as 72x100.
      const glm::vec2 half =
          glm::max(rect.size(), glm::vec2(canvas.minimumTouchTarget * canvas.scaleFactor())) * 0.5f;
      area = {rect.center() - half, rect.center() + half};
    }
    if (area.Contains(p)) hit = &g;
  });
  return hit;
}

Selectable* EventSystem::SelectableAt(glm::vec2 p) const {
  Graphic* g = Raycast(p);
  // Only the front-most graphic counts: a panel covering a button hides it, even if the panel
  // belongs to no selectable.
  return g ? g->gameObject().GetComponentInParent<Selectable>() : nullptr;
}

void EventSystem::ProcessPointer() {
  const Input& input = engine_.input();
  const glm::vec2 p = input.mousePosition();
  const bool down = input.GetMouseButtonDown();
  const bool up = input.GetMouseButtonUp();
  // An idle pointer is not tested, so pointerOverUi_ keeps its last value while it merely hovers.
  if (!down && !up && !pressed_) return;

  Graphic* hit = Raycast(p);
  pointerOverUi_ = hit != nullptr;
  Selectable* under = hit ? hit->gameObject().GetComponentInParent<Selectable>() : nullptr;

  if (down) {
    // A new press while one is still held ends the old one with over = false, which releases it
    // without a click.
    if (Selectable* old = pressed_.get()) old->OnPointerUp(p, false);
    pressed_.reset();
    if (under && under->IsInteractable()) {
      selected_ = Handle<Selectable>(under);
      pressed_ = Handle<Selectable>(under);
      under->OnPointerDown(p);
    } else {
      selected_.reset();
    }
  }
  // Read back through the handle, since OnPointerDown may have destroyed the element. A press and
  // release in the same frame passes through both steps and still clicks.
  Selectable* pressed = pressed_.get();
  if (!pressed) return;
  if (up) {
    // Cleared before the event because the handler may destroy the element or load a scene.
    pressed_.reset();
    pressed->OnPointerUp(p, under == pressed);
  } else if (!down) {
    // Sent each frame the press is held, moved or not, except the frame it began. `over` turns
    // false once another element, or none, is under the pointer.
    pressed->OnPointerDrag(p, under == pressed);
  }
}

// Graphic is left out because it is abstract and cannot be created by itself.
void RegisterUiTypes(TypeRegistry& types) {
  types.Register<Canvas>("Canvas");
  types.Register<RectTransform>("RectTransform");
  types.Register<Image>("Image");
  types.Register<Text>("Text");
  types.Register<Button>("Button");
  types.Register<Slider>("Slider");
}

}  // namespace engine
