/*
 * Runs the game frame by frame and owns its object tree, its components and the replaceable
 * systems around them. A frame takes input, runs zero or more fixed physics steps, then the
 * updates, delayed calls, network and drawing, and last of all the queued destruction and scene
 * load. Components sit in a flat list, beside an equally long list of call masks, which the frame
 * loops walk by index; removal only empties a slot until the list is compacted. Activation,
 * destruction and loading can all be triggered from inside component calls, so much of the code
 * works on batches or sets its flags before calling out.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ContentError.h"
#include "engine/core/EngineTypes.h"
#include "engine/log/Log.h"
#include "engine/net/Net.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Clipboard.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/Store.h"
#include "engine/ui/EventSystem.h"

namespace engine {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      resources_(config_.contentDir),
      random_(config_.randomSeed),
      store_(std::make_unique<MemoryStore>()),
      audio_(std::make_unique<NullAudioBackend>()),
      net_(std::make_unique<Net>()),
      clipboard_(std::make_unique<Clipboard>()),
      pictures_(std::make_unique<NullPictureDecoder>()) {
  // The store, audio, network and other defaults already exist here, so the three systems built
  // below receive an engine that has them.
  RegisterEngineTypes(types_);
  physics_ = std::make_unique<PhysicsWorld>(*this);
  render_ = std::make_unique<RenderSystem>(*this);
  ui_ = std::make_unique<EventSystem>(*this);
  ReadBuildList();
}

Engine::~Engine() {
  // Tear the scene down while the systems its components talk to still exist.
  for (auto& root : roots_) DestroyNow(*root);
  roots_.clear();
  scheduler_.Clear();
}

void Engine::SetStore(std::unique_ptr<Store> store) { store_ = std::move(store); }
void Engine::SetAudioBackend(std::unique_ptr<AudioBackend> audio) {
  audio_ = std::move(audio);
  // Passed on before the sources restart their loops, so a backend installed during a pause begins
  // suspended.
  audio_->SetSuspended(paused_);
  // The window may open its sound device after the first frame: the music of the scene already
  // shown starts then.
  for (AudioSource* source : FindObjectsOfType<AudioSource>()) source->BackendChanged();
}
void Engine::SetRenderBackend(std::unique_ptr<RenderBackend> backend) {
  renderBackend_ = std::move(backend);
  if (renderBackend_) {
    const glm::ivec2 s = renderBackend_->OutputSize();
    screen_.width = s.x;
    screen_.height = s.y;
  }
}
void Engine::SetNet(std::unique_ptr<Net> net) { net_ = std::move(net); }

void Engine::SetClipboard(std::unique_ptr<Clipboard> clipboard) {
  if (clipboard) clipboard_ = std::move(clipboard);
}
void Engine::SetPictureDecoder(std::unique_ptr<PictureDecoder> decoder) {
  pictures_ = std::move(decoder);
}
void Engine::SetInputSource(std::unique_ptr<InputSource> source) {
  inputSource_ = std::move(source);
}

int Engine::RandomRange(int minInclusive, int maxExclusive) {
  // An empty or reversed range gives the lower bound: (3, 3) returns 3. The distribution needs its
  // low end no higher than its high end. Normally the top is left out, so (0, 3) gives 0, 1 or 2.
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(random_);
}
float Engine::RandomValue() {
  // For a 32-bit draw the shift leaves 24 bits, which a float holds exactly, so the largest result
  // is 16777215/16777216 and 1 is never reached.
  return static_cast<float>(random_() >> 8) / static_cast<float>(1u << 24);
}

// ---------------------------------------------------------------- frames

void Engine::Frame(float deltaTime) {
  if (renderBackend_) {
    const glm::ivec2 s = renderBackend_->OutputSize();
    screen_.width = s.x;
    screen_.height = s.y;
  }
  time_.unscaledDeltaTime = deltaTime;
  // The cap limits how many fixed steps one slow frame can cause. While paused dt is 0, so the
  // game clock and physics stand still though frames go on.
  const float dt = paused_ ? 0.0f : std::min(deltaTime, Time::kMaximumDeltaTime);
  // Worked out now because each fixed step below overwrites time_.time with the physics clock.
  const float frameTime = time_.time + dt;

  std::vector<InputEvent> events;
  if (inputSource_) inputSource_->Poll(time_.frameCount, events);
  input_.SetFrame(time_.frameCount);
  input_.BeginFrame(events);
  ui_->ProcessPointer();

  // Fixed steps catch the physics clock up with the frame clock.
  accumulator_ += dt;
  time_.inFixedStep = true;
  time_.deltaTime = Time::kFixedDeltaTime;
  // The small tolerance lets a step run when rounding leaves the sum a hair short of a full step.
  // The remainder may then be slightly negative, and the next frame makes up for it.
  while (accumulator_ >= Time::kFixedDeltaTime - 1e-6f) {
    accumulator_ -= Time::kFixedDeltaTime;
    time_.fixedTime += Time::kFixedDeltaTime;
    time_.time = time_.fixedTime;
    time_.timeSinceLevelLoad = time_.time - time_.levelLoadTime;
    RunStarts();
    // The count is taken first: components added during the loop go to the end and wait for a
    // later pass. Indexing is needed because the list may reallocate as it grows.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
      if (!(frameCalls_[i] & kCallsFixedUpdate)) continue;
      Component* c = components_[i];
      // Checked for each component just before its call, since an earlier one in the same pass may
      // have disabled it or emptied its slot.
      if (c && c->receiving_ && c->started_) {
        acting_ = c;
        c->FixedUpdate();
      }
    }
    acting_ = nullptr;
    Mark(FramePhase::PhysicsBegin);
    physics_->Step(Time::kFixedDeltaTime);
    // Delivered after every step, so handlers have run before the next step's FixedUpdate.
    physics_->DeliverEvents();
    Mark(FramePhase::PhysicsEnd);
  }
  time_.inFixedStep = false;
  time_.deltaTime = dt;
  // The tolerance above can put the physics clock slightly ahead of the frame clock; taking the
  // larger keeps time from stepping back.
  time_.time = std::max(frameTime, time_.fixedTime);
  time_.timeSinceLevelLoad = time_.time - time_.levelLoadTime;

  // Needed again here: a short frame may run no fixed step at all, and the last step's calls and
  // events may have enabled new components.
  RunStarts();
  {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
      if (!(frameCalls_[i] & kCallsUpdate)) continue;
      Component* c = components_[i];
      if (c && c->receiving_ && c->started_ && (!paused_ || c->RunsWhilePaused())) {
        acting_ = c;
        c->Update();
      }
    }
  }
  acting_ = nullptr;
  // Delayed calls fall between Update and LateUpdate and stop with the pause, while the network
  // below is pumped even then.
  if (!paused_) scheduler_.RunDue(time_.time);
  net_->Pump();
  {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
      if (!(frameCalls_[i] & kCallsLateUpdate)) continue;
      Component* c = components_[i];
      if (c && c->receiving_ && c->started_ && (!paused_ || c->RunsWhilePaused())) {
        acting_ = c;
        c->LateUpdate();
      }
    }
  }
  acting_ = nullptr;
  Mark(FramePhase::DrawBegin);
  render_->UpdateVisibility();
  render_->Render(renderBackend_.get());
  Mark(FramePhase::DrawEnd);
  // Destruction waits until after drawing, when none of the loops above is walking the component
  // list. The load follows, so objects queued in the old scene are gone before the new one is
  // built.
  FlushDestroyed();
  ApplyPendingLoad();
  // Takes the raw frame time, so retries go on during a pause.
  RetryStoreWrites(deltaTime);
  ++time_.frameCount;
}

void Engine::RetryStoreWrites(float deltaTime) {
  if (!store_->HasPending()) {
    // With nothing pending the clock rests at zero, so a newly failed write waits a full interval
    // before its first retry.
    storeRetryClock_ = 0;
    return;
  }
  storeRetryClock_ += deltaTime;
  if (storeRetryClock_ < kStoreRetrySeconds) return;
  storeRetryClock_ = 0;
  store_->RetryPending();
}

void Engine::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  audio_->SetSuspended(paused);
}

void Engine::SetAudioMix(AudioMix mix) {
  audioMix_ = mix;
  ForEachObject([](GameObject& o) {
    for (const auto& c : o.components())
      if (auto* source = dynamic_cast<AudioSource*>(c.get())) source->ApplyMix();
  });
}

void Engine::RunFrames(int count, float deltaTime) {
  for (int i = 0; i < count && !quitRequested_; ++i) Frame(deltaTime);
}

void Engine::RunStarts() {
  // Starts may add components that need starting too: loop until none are left.
  while (!pendingStart_.empty()) {
    // Taken out as a batch because a Start that enables components appends to pendingStart_, which
    // would upset a loop over it.
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& h : batch) {
      Component* c = h.get();
      // A component switched off and on before its first Start is queued twice; the flag makes the
      // second entry do nothing.
      if (!c || c->started_) continue;
      if (!c->receiving_) {
        continue;  // re-queued when it is enabled again
      }
      // Set before the call, so a component that disables and enables itself inside Start is not
      // queued again.
      c->started_ = true;
      ActingScope acting(*this, c);
      c->Start();
    }
  }
}

// ---------------------------------------------------------------- lifecycle

void Engine::OnComponentAdded(Component& c) {
  // slot_ is the index into both components_ and frameCalls_, so the two lists must grow, shrink
  // and move together.
  c.slot_ = components_.size();
  components_.push_back(&c);
  frameCalls_.push_back(c.type_ ? c.type_->frameCalls : uint8_t{kCallsAll});
  // While a tree is under construction nothing wakes; ActivateTree does that once the tree is
  // complete.
  if (!constructing_ && c.gameObject().activeInHierarchy()) Activate(c);
}

void Engine::Activate(Component& c) {
  ActingScope acting(*this, &c);
  // Awake depends on the object being active, not on enabled_: a disabled component on an active
  // object still wakes, once.
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  // Tested after Awake, which may have disabled the component, deactivated or destroyed its
  // object, or already enabled it through a nested call.
  if (c.enabled_ && !c.receiving_ && c.gameObject().activeInHierarchy() &&
      !c.gameObject().IsDestroyRequested()) {
    c.receiving_ = true;
    c.OnEnable();
    if (!c.started_) pendingStart_.emplace_back(c);
  }
}

void Engine::Deactivate(Component& c) {
  if (!c.receiving_) return;
  // Cleared before the call, so an OnDisable that disables its own component again returns at the
  // check above instead of recursing.
  c.receiving_ = false;
  c.OnDisable();
}

void Engine::OnEnabledChanged(Component& c) {
  // On an inactive object only the flag changes; Activate reads it when the object becomes active.
  if (constructing_ || !c.gameObject().activeInHierarchy()) return;
  if (c.enabled_)
    Activate(c);
  else
    Deactivate(c);
}

void Engine::OnActiveChanged(GameObject& o, bool wasActive) {
  if (constructing_) return;
  const bool now = o.activeInHierarchy();
  // Under an inactive parent, switching the object's own flag leaves its real state as it was, so
  // no calls are made.
  if (now == wasActive) return;
  // Walk the subtree that follows this object's state (children switched off stay off).
  std::function<void(GameObject&)> walk = [&](GameObject& g) {
    // The starting object is exempt from the check: when it has just been switched off its own
    // flag is false, yet its components still need OnDisable.
    if (&g != &o && !g.activeSelf_) return;
    // Components may be added by these calls: index, not iterators.
    for (size_t i = 0; i < g.components_.size(); ++i) {
      Component& c = *g.components_[i];
      if (now)
        Activate(c);
      else
        Deactivate(c);
    }
    for (size_t i = 0; i < g.children_.size(); ++i) walk(*g.children_[i]);
  };
  walk(o);
}

void Engine::ActivateTree(GameObject& root) {
  if (!root.activeInHierarchy()) {
    return;
  }
  std::function<void(GameObject&)> walk = [&](GameObject& g) {
    if (!g.activeSelf_) return;
    for (size_t i = 0; i < g.components_.size(); ++i) Activate(*g.components_[i]);
    // A child that moves itself elsewhere while it wakes must not make its next sibling be
    // skipped: walk the children as they were, each while it is still here.
    std::vector<GameObject*> children;
    children.reserve(g.children_.size());
    for (const auto& child : g.children_) children.push_back(child.get());
    for (GameObject* child : children)
      if (child->parent_ == &g) walk(*child);
  };
  walk(root);
}

// ---------------------------------------------------------------- objects

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *obj;
  if (parent) {
    obj->parent_ = parent;
    parent->children_.push_back(std::move(obj));
  } else {
    roots_.push_back(std::move(obj));
  }
  return ref;
}

void Engine::Reparent(GameObject& o, GameObject* newParent) {
  // Read before the move, because the state depends on the parents. An active object taken from an
  // inactive parent to the scene root goes from false to true, and OnActiveChanged wakes it.
  const bool was = o.activeInHierarchy();
  auto& from = o.parent_ ? o.parent_->children_ : roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &o; });
  if (it == from.end()) return;
  // Ownership is taken out of the list before the erase, which would otherwise delete the object.
  std::unique_ptr<GameObject> owned = std::move(*it);
  from.erase(it);
  o.parent_ = newParent;
  ++hierarchyVersion_;
  if (newParent) {
    newParent->children_.push_back(std::move(owned));
  } else {
    roots_.push_back(std::move(owned));
  }
  OnActiveChanged(o, was);
}

void Engine::Destroy(GameObject& object) {
  // Only queues the object, which lives on until FlushDestroyed. The flag prevents double queuing
  // and stops Activate from enabling components on it meanwhile.
  if (object.destroyRequested_) return;
  object.destroyRequested_ = true;
  destroyObjects_.emplace_back(object);
}

void Engine::Destroy(Component& component) { destroyComponents_.emplace_back(component); }

void Engine::DontDestroyOnLoad(GameObject& object) {
  // The mark goes on the topmost parent, since UnloadScene looks only at roots; keeping a child
  // therefore keeps its whole tree.
  GameObject* root = &object;
  while (root->parent_) root = root->parent_;
  root->persistent_ = true;
  ++hierarchyVersion_;
}

void Engine::DestroyNow(GameObject& o) {
  // Children first, each component told once, then the tree is freed by its owner.
  for (size_t i = 0; i < o.children_.size(); ++i) DestroyNow(*o.children_[i]);
  for (auto& c : o.components_) {
    Deactivate(*c);
    // A component that never woke gets no OnDestroy, and clearing the flag stops a repeated
    // teardown from calling it twice.
    if (c->awoken_) {
      c->awoken_ = false;
      c->OnDestroy();
    }
  }
  for (auto& c : o.components_) ForgetComponent(*c);
}

void Engine::ForgetComponent(Component& c) {
  if (acting_ == &c) acting_ = nullptr;  // a scene loaded at once from inside its own call
  // The slot is emptied, not erased, so that indices held by a running frame loop stay valid. The
  // pointer comparison avoids clearing a slot that now belongs to another component.
  if (c.slot_ < components_.size() && components_[c.slot_] == &c) components_[c.slot_] = nullptr;
  compactComponents_ = true;
}

void Engine::CompactComponents() {
  if (!compactComponents_) return;
  compactComponents_ = false;
  size_t kept = 0;
  for (size_t i = 0; i < components_.size(); ++i) {
    if (!components_[i]) continue;
    // Moves survivors down in place, keeping their order: [A, null, C] becomes [A, C] and C's
    // slot_ goes from 2 to 1. Its call mask must move with it.
    components_[kept] = components_[i];
    frameCalls_[kept] = frameCalls_[i];
    components_[kept]->slot_ = kept;
    ++kept;
  }
  components_.resize(kept);
  frameCalls_.resize(kept);
}

void Engine::FlushDestroyed() {
  // OnDisable and OnDestroy may queue further objects, so batches are taken until both queues are
  // empty.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& h : comps) {
      Component* c = h.get();
      if (!c) continue;
      Deactivate(*c);
      if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
      }
      ForgetComponent(*c);
      auto& list = c->gameObject_->components_;
      // This frees the component, so it comes after its last calls and after its slot is emptied.
      std::erase_if(list, [c](auto& p) { return p.get() == c; });
    }
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& h : objs) {
      GameObject* o = h.get();
      // Freeing a parent frees its children too, so a child queued in the same batch may already
      // be gone.
      if (!o) continue;
      DestroyNow(*o);
      auto& from = o->parent_ ? o->parent_->children_ : roots_;
      std::erase_if(from, [o](auto& p) { return p.get() == o; });
    }
  }
  CompactComponents();
}

// ---------------------------------------------------------------- searches

void Engine::ForEachIn(GameObject& o, const std::function<void(GameObject&)>& fn,
                       bool activeOnly) const {
  if (activeOnly && !o.activeSelf_) return;
  fn(o);
  for (size_t i = 0; i < o.children_.size(); ++i) ForEachIn(*o.children_[i], fn, activeOnly);
}

void Engine::ForEachRoot(const std::function<void(GameObject&)>& fn) const {
  // Scene roots come in the first pass and persistent ones in the second, so Find and FindWithTag
  // prefer a match in the scene over a persistent one.
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < roots_.size(); ++i)
      if (roots_[i]->persistent_ == (pass == 1)) fn(*roots_[i]);
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& fn, bool activeOnly) const {
  ForEachRoot([&](GameObject& root) { ForEachIn(root, fn, activeOnly); });
}

std::vector<size_t> Engine::ScenePlace(const GameObject& object) const {
  std::vector<size_t> place;
  const GameObject* o = &object;
  // Collects sibling positions from the object upwards, then reverses them: the third child of the
  // second root gives {1, 2}. Roots are counted in ForEachRoot order, with persistent ones last.
  for (; o->parent_; o = o->parent_)
    place.push_back(static_cast<size_t>(o->transform().GetSiblingIndex()));
  size_t root = 0;
  bool found = false;
  ForEachRoot([&](GameObject& r) {
    if (&r == o) found = true;
    if (!found) ++root;
  });
  place.push_back(root);
  std::reverse(place.begin(), place.end());
  return place;
}

GameObject* Engine::Find(const std::string& name) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& o) {
    if (!found && o.name() == name) found = &o;
  });
  return found;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  ForEachObject([&](GameObject& o) {
    if (o.tag() == tag) out.push_back(&o);
  });
  return out;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& o) {
    if (!found && o.tag() == tag) found = &o;
  });
  return found;
}

// ---------------------------------------------------------------- scenes
// Reading and building scene files (LoadSceneNow, LoadSceneJson) and templates is in
// engine/scenefile/EngineScenes.cpp, beside the scene builder it uses.

void Engine::ReadBuildList() {
  const auto path = config_.contentDir / "build.json";
  std::error_code ec;
  // The build list is optional; without the file it stays empty and scenes are loaded by name
  // only.
  if (!std::filesystem::exists(path, ec)) return;
  try {
    const Json j = ReadJsonFile(path);
    if (!j.contains("scenes") || !j["scenes"].is_array())
      throw ContentError(path.string(), "/scenes", "expected an array of scene names");
    buildList_.clear();
    for (const auto& s : j["scenes"]) {
      if (!s.is_string()) throw ContentError(path.string(), "/scenes", "scene names are strings");
      buildList_.push_back(s.get<std::string>());
    }
  } catch (const ContentError& e) {
    Log::error(e.what());
  }
}

int Engine::BuildIndexOf(const std::string& name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == name) return static_cast<int>(i);
  return -1;
}

int Engine::activeSceneBuildIndex() const { return BuildIndexOf(activeScene_); }

std::filesystem::path Engine::ScenePath(const std::string& name) const {
  return config_.contentDir / "scenes" / (name + ".json");
}

bool Engine::SceneExists(const std::string& name) const {
  std::error_code ec;
  return !name.empty() && CheckContentName(name, "a scene name").empty() &&
         std::filesystem::exists(ScenePath(name), ec);
}

bool Engine::LoadScene(const std::string& name) {
  // A scene last given as JSON is reloaded from its kept copy, ahead of any file of the same name.
  if (lastJson_ && lastJson_->name == name) {
    LoadSceneJsonLater(lastJson_->scene, lastJson_->name, lastJson_->file);
    return true;
  }
  if (!SceneExists(name)) {
    Log::warning("no scene named \"" + Excerpt(name) + "\": nothing loaded");
    return false;
  }
  // Only records the request; ApplyPendingLoad acts on it at the end of a frame. A later request
  // replaces an earlier one of either kind.
  pendingScene_ = name;
  pendingJson_.reset();
  pendingDelay_ = 0;
  pendingAsync_.reset();
  return true;
}

bool Engine::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    Log::warning("no scene at build position " + std::to_string(buildIndex) + ": nothing loaded");
    return false;
  }
  return LoadScene(buildList_[buildIndex]);
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncLoad>();
  op->scene = name;
  if (!LoadScene(name)) {
    // An unknown scene counts as done at once, so a caller waiting on isDone is not left waiting.
    op->isDone = true;
    return op;
  }
  // Set after LoadScene, which resets both the delay and the pending operation. The first
  // ApplyPendingLoad uses up the delay and reports 0.9; the next one loads.
  pendingDelay_ = 1;
  op->progress = 0.5f;
  pendingAsync_ = op;
  return op;
}

void Engine::LoadSceneJsonLater(Json scene, std::string name, std::string file) {
  pendingScene_.clear();
  pendingAsync_.reset();
  pendingJson_ = std::make_unique<PendingJson>(
      PendingJson{std::move(scene), std::move(name), std::move(file)});
  lastJson_ = std::make_unique<PendingJson>(*pendingJson_);
}

void Engine::ApplyPendingLoad() {
  if (pendingJson_) {
    // Moved out first, so a load requested while this scene is being built is kept for the next
    // frame.
    const auto load = std::move(pendingJson_);
    try {
      LoadSceneJson(load->scene, load->name, load->file);
    } catch (const ContentError& e) {
      Log::error(std::string("scene not loaded: ") + e.what());
    }
    return;
  }
  if (pendingScene_.empty()) return;
  if (pendingDelay_ > 0) {
    --pendingDelay_;
    if (pendingAsync_) pendingAsync_->progress = 0.9f;
    return;
  }
  const std::string name = std::move(pendingScene_);
  // A moved-from string has no guaranteed content, so it is cleared explicitly, and before the
  // load so that a new request made during it survives.
  pendingScene_.clear();
  try {
    LoadNamedScene(name);
  } catch (const ContentError& e) {
    Log::error(std::string("scene not loaded: ") + e.what());
  }
  if (pendingAsync_) {
    pendingAsync_->isDone = true;
    pendingAsync_->progress = 1;
    pendingAsync_.reset();
  }
}

void Engine::UnloadScene() {
  // Collected first because an OnDestroy may create objects and so change roots_. Nothing is freed
  // until every doomed tree has been told.
  std::vector<GameObject*> doomed;
  for (auto& r : roots_)
    if (!r->persistent_) doomed.push_back(r.get());
  for (GameObject* o : doomed) DestroyNow(*o);
  std::erase_if(roots_, [](auto& r) { return !r->persistent_; });
  CompactComponents();
  pendingStart_.clear();
  SetPaused(false);  // the pause belongs to the scene left
}

}  // namespace engine
