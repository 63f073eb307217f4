/*
 * Keeps the registered renderers and cameras, tells objects when they come into or leave view, and
 * builds each frame's draw list. UpdateVisibility numbers the renderers in scene order, gathers
 * their bounds into sight_ and runs the callbacks; Render then picks what the main camera sees,
 * sorts it, joins adjacent lines and draws. Render reuses the gathered bounds only if no callback
 * ran in between, and otherwise takes them again. The renderers_ and sight_ lists run in parallel,
 * so slot i of both must describe the same renderer.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/EngineTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/Letterbox.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

const std::string kMainCameraTag = "MainCamera";

// Where an object sits in the scene's ancestry; a change means it (or an ancestor) moved to
// another parent or became persistent, so the renderers need numbering again.
uint64_t Fingerprint(const GameObject& object) {
  // Mixes the address of each ancestor in turn, so both the set of parents and their order matter.
  // Inverting the result for a persistent root makes that change visible even though the addresses
  // stay the same.
  uint64_t h = 0xcbf29ce484222325ull;
  const GameObject* root = &object;
  for (const GameObject* o = &object; o; o = o->parent()) {
    h = (h ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(o))) * 0x100000001b3ull;
    h ^= h >> 29;
    root = o;
  }
  return root->IsPersistent() ? ~h : h;
}

// Depth-first scene order of two objects.
bool SceneBefore(const Engine& engine, const GameObject& a, const GameObject& b) {
  return engine.ScenePlace(a) < engine.ScenePlace(b);
}

}  // namespace

void RegisterRenderTypes(TypeRegistry& types) {
  types.Register<Camera>("Camera");
  types.Register<SpriteRenderer>("SpriteRenderer");
  types.Register<LineRenderer>("LineRenderer");
  types.Register<TrailRenderer>("TrailRenderer");
}

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) {}
RenderSystem::~RenderSystem() = default;

void RenderSystem::Register(Renderer& r) {
  // An index alone proves nothing, as it may be stale; the slot must also point back to this
  // renderer. This makes a second Register harmless.
  if (r.registryIndex_ < renderers_.size() && renderers_[r.registryIndex_] == &r) return;
  r.registryIndex_ = renderers_.size();
  // The first visibility check then only records the state, without a callback.
  r.visibilityKnown_ = false;
  renderers_.push_back(&r);
  sight_.push_back({});
  sight_.back().line = r.AsLineRenderer();
  orderDirty_ = true;
}

void RenderSystem::Unregister(Renderer& r) {
  const size_t i = r.registryIndex_;
  if (i >= renderers_.size() || renderers_[i] != &r) return;
  // The others keep their scene numbers; only the list's slot order changes.
  renderers_[i] = renderers_.back();
  // The index of the moved renderer is set before r's own is cleared. If r is the last entry it
  // moves onto itself, and the later clearing must win.
  renderers_[i]->registryIndex_ = i;
  renderers_.pop_back();
  sight_[i] = sight_.back();
  sight_.pop_back();
  r.registryIndex_ = static_cast<size_t>(-1);
  // A callback may unregister a renderer whose own transition is still waiting; the emptied handle
  // makes UpdateVisibility skip it.
  for (auto& t : transitions_)
    if (t.renderer == &r) t.renderer.reset();
}

void RenderSystem::AddCamera(Camera& c) {
  if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}

void RenderSystem::RemoveCamera(Camera& c) { std::erase(cameras_, &c); }

// A tagged camera beats an untagged one wherever they stand; between equals the earlier in scene
// order wins. Null when there are no cameras.
Camera* RenderSystem::MainCamera() const {
  Camera* best = nullptr;
  bool bestTagged = false;
  for (Camera* c : cameras_) {
    const bool tagged = c->CompareTag(kMainCameraTag);
    if (!best || (tagged && !bestTagged) ||
        (tagged == bestTagged && SceneBefore(engine_, c->gameObject(), best->gameObject()))) {
      best = c;
      bestTagged = tagged;
    }
  }
  return best;
}

// Numbers an object's renderers, then its children, depth first. It relies on placed_ being sorted
// by object address and then component slot. A parent with two renderers and a child with one get
// 0, 1 and 2. Inactive objects are skipped with everything below them.
void RenderSystem::Number(const GameObject& o, uint32_t& next) {
  if (!o.activeSelf()) return;
  const auto less = [](const Placed& p, const GameObject* g) { return p.object < g; };
  for (auto it = std::lower_bound(placed_.begin(), placed_.end(), &o, less);
       it != placed_.end() && it->object == &o; ++it)
    it->renderer->sceneIndex_ = next++;
  for (const auto& child : o.children()) Number(*child, next);
}

void RenderSystem::EnsureSceneOrder() {
  const uint64_t hierarchy = engine_.hierarchyVersion();
  if (!orderDirty_) {
    if (hierarchy == checkedHierarchy_) return;  // nothing changed parent since the last check
    // The hierarchy version changes for objects without renderers too, so the fingerprints decide
    // whether renumbering is really needed.
    for (const Renderer* r : renderers_)
      if (r->fingerprint_ != Fingerprint(r->gameObject())) {
        orderDirty_ = true;
        break;
      }
    if (!orderDirty_) {
      checkedHierarchy_ = hierarchy;
      return;
    }
  }
  orderDirty_ = false;
  checkedHierarchy_ = hierarchy;
  placed_.clear();
  for (Renderer* r : renderers_) {
    const auto& comps = r->gameObject().components();
    size_t slot = 0;
    while (slot < comps.size() && comps[slot].get() != r) ++slot;
    placed_.push_back({&r->gameObject(), slot, r});
    r->fingerprint_ = Fingerprint(r->gameObject());
    // Renderers that Number does not reach keep this value and sort after the others of the same
    // sorting order.
    r->sceneIndex_ = UINT32_MAX;
  }
  std::sort(placed_.begin(), placed_.end(), [](const Placed& a, const Placed& b) {
    return a.object != b.object ? a.object < b.object : a.component < b.component;
  });
  uint32_t next = 0;
  engine_.ForEachRoot([&](GameObject& root) { Number(root, next); });
}

// Copies what culling and sorting need into the slot beside the renderer. The scene number is
// copied too, so EnsureSceneOrder has to run first.
void RenderSystem::TakeBounds(size_t i) {
  Renderer& r = *renderers_[i];
  Sight& s = sight_[i];
  s.hasBounds = r.WorldBounds(s.min, s.max);
  s.order = r.sortingOrder;
  s.scene = r.sceneIndex_;
  r.boundsPass_ = boundsPass_;
}

bool RenderSystem::SeenByAnyCamera(size_t i) {
  TakeBounds(i);
  const Sight& s = sight_[i];
  if (!s.hasBounds) return false;
  for (const WorldRect& v : views_)
    if (v.Overlaps(s.min, s.max)) return true;
  return false;
}

void RenderSystem::UpdateVisibility() {
  EnsureSceneOrder();
  views_.clear();
  for (const Camera* c : cameras_) views_.push_back(c->ViewRect());
  ++boundsPass_;
  transitions_.clear();
  for (size_t i = 0; i < renderers_.size(); ++i) {
    Renderer* r = renderers_[i];
    const bool seen = SeenByAnyCamera(i);
    if (!r->visibilityKnown_) {
      r->visibilityKnown_ = true;
      r->visible_ = seen;
    } else if (seen != r->visible_) {
      r->visible_ = seen;
      transitions_.push_back({r->sceneIndex_, Handle<Renderer>(r), seen});
    }
  }
  // With no callback to run, nothing can move before the list is built.
  boundsFresh_ = transitions_.empty();
  std::sort(transitions_.begin(), transitions_.end(),
            [](const Transition& a, const Transition& b) { return a.scene < b.scene; });
  // Callbacks may add components or switch renderers off: index loops, handles re-checked.
  for (size_t t = 0; t < transitions_.size(); ++t) {
    Renderer* r = transitions_[t].renderer.get();
    if (!r) continue;
    const bool seen = transitions_[t].seen;
    GameObject& o = r->gameObject();
    for (size_t i = 0; i < o.components().size(); ++i) {
      Component& c = *o.components()[i];
      if (seen)
        c.OnBecameVisible();
      else
        c.OnBecameInvisible();
    }
  }
  transitions_.clear();
}

// Builds the list and hands it to the backend, if there is one. Without a main camera the frame is
// black with only the UI on it.
void RenderSystem::Render(RenderBackend* backend) {
  const bool boundsFresh = boundsFresh_;
  // Good for one Render only: a second call without a new UpdateVisibility takes the bounds again.
  boundsFresh_ = false;
  if (!backend && !drawWithoutBackend) return;
  list_.Clear();
  // The new number also outdates the line joints of earlier frames, which LineRenderer::Draw
  // compares with it.
  ++scratch_.frame;
  const Screen& screen = engine_.screen();
  list_.outputSize = {screen.width, screen.height};
  list_.viewport = Letterbox(list_.outputSize);
  drawn_.clear();
  const Camera* camera = MainCamera();
  list_.clearColor = camera ? camera->backgroundColor : Color::Black();
  if (camera) {
    EnsureSceneOrder();
    RenderContext ctx(engine_, list_, *camera, scratch_);
    items_.clear();
    if (!boundsFresh) ++boundsPass_;
    ctx.boundsPass = boundsPass_;
    // Picked from the bounds beside the list, without visiting every renderer again.
    for (size_t i = 0; i < renderers_.size(); ++i) {
      if (!boundsFresh) TakeBounds(i);
      const Sight& s = sight_[i];
      if (s.hasBounds && ctx.view.Overlaps(s.min, s.max))
        items_.push_back({s.order, s.scene, renderers_[i], s.line});
    }
    const auto same = [](const DrawItem& a, const DrawItem& b) {
      return a.order == b.order && a.scene == b.scene && a.renderer == b.renderer;
    };
    // lastItems_ holds the previous selection before sorting, so an equal selection can take over
    // the previous sorted result.
    if (std::equal(items_.begin(), items_.end(), lastItems_.begin(), lastItems_.end(), same)) {
      items_ = lastSorted_;
    } else {
      lastItems_ = items_;
      std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        // Sorting order comes first, scene position second: order 0 at scene 5 is drawn before
        // order 1 at scene 2.
        return a.order != b.order ? a.order < b.order : a.scene < b.scene;
      });
      lastSorted_ = items_;
    }
    // Lines drawn one right after the other that meet end to end draw the meeting once.
    LineRenderer* before = nullptr;
    // This needs its own pass before drawing, because Join also changes the earlier line of a
    // pair. Anything between two lines, or a line that cannot join, resets `before`, so only
    // direct neighbours are joined.
    for (const DrawItem& item : items_) {
      LineRenderer* line = item.line;
      if (line && !line->PrepareJoins(scratch_.frame, scratch_.points)) line = nullptr;
      if (line && before) LineRenderer::Join(*before, *line);
      before = line;
    }
    for (const DrawItem& item : items_) {
      item.renderer->Draw(ctx);
      drawn_.push_back(item.renderer);
    }
  }
  // Appended after the renderers, so the UI follows them in the list.
  engine_.ui().AppendDraw(list_);
  if (backend) backend->Draw(list_);
}

}  // namespace engine
