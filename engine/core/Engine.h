#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/audio/AudioMix.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {

class PhysicsWorld;
class RenderSystem;
class RenderBackend;
class EventSystem;
class AudioBackend;
class Store;
class Net;
class PictureDecoder;

// Progress of a scene load requested in the background.
struct AsyncLoad {
  std::string scene;
  bool isDone = false;
  float progress = 0;
};

// Screen size in pixels, as game code sees it.
struct Screen {
  int width = 1080;
  int height = 1920;
};

// The parts of a frame a profiler can time (benchmarks); the game never looks at them.
enum class FramePhase { PhysicsBegin, PhysicsEnd, DrawBegin, DrawEnd };

struct EngineConfig {
  std::filesystem::path contentDir = INKFALL_CONTENT_DIR;
  std::string productName = "Inkfall";
  uint32_t randomSeed = 12345;
  // Where the player's files live (the store is opened by the app); screenshots go below it.
  std::filesystem::path dataDir;
  // The tools for the people who make and test the game (screenshot and reset keys).
  bool developerTools = false;
  // Options given at launch for the game to read by name (a feed address to try, ...).
  std::map<std::string, std::string> launchSettings;
};

// The game engine: owns the scene, the clock, physics, rendering, input and the services.
// One frame: input, fixed steps (FixedUpdate, physics, contacts), Update, delayed calls and
// routines, LateUpdate, visibility and render, end-of-frame destruction, pending scene load.
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- Services.
  TypeRegistry& types() { return types_; }
  Resources& resources() { return resources_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  Scheduler& scheduler() { return scheduler_; }
  PhysicsWorld& physics() { return *physics_; }
  RenderSystem& render() { return *render_; }
  EventSystem& ui() { return *ui_; }
  Store& store() { return *store_; }
  // How often store writes that wait (a lock, a full disk) are tried again; also at every scene
  // change and at the next write.
  static constexpr float kStoreRetrySeconds = 3.0f;
  void SetStore(std::unique_ptr<Store> store);
  AudioBackend& audio() { return *audio_; }
  void SetAudioBackend(std::unique_ptr<AudioBackend> audio);
  // Which kinds of sound are heard; every live source takes a new mix at once.
  const AudioMix& audioMix() const { return audioMix_; }
  void SetAudioMix(AudioMix mix);
  RenderBackend* renderBackend() { return renderBackend_.get(); }
  void SetRenderBackend(std::unique_ptr<RenderBackend> backend);
  Net& net() { return *net_; }
  void SetNet(std::unique_ptr<Net> net);
  // Turns downloaded picture bytes into pixels; decodes nothing unless the platform's is set.
  PictureDecoder& pictures() { return *pictures_; }
  void SetPictureDecoder(std::unique_ptr<PictureDecoder> decoder);
  void SetInputSource(std::unique_ptr<InputSource> source);
  InputSource* inputSource() { return inputSource_.get(); }
  Screen& screen() { return screen_; }
  const std::string& productName() const { return config_.productName; }
  const EngineConfig& config() const { return config_; }
  // Uniform integer in [minInclusive, maxExclusive) from the engine's one seeded generator.
  int RandomRange(int minInclusive, int maxExclusive);
  float RandomValue();  // [0, 1)
  void SetRandomSeed(uint32_t seed) { random_.seed(seed); }

  // The class-wide reference of a type that keeps one live instance for the whole run (a
  // manager that survives scene loads): empty until set, and again once that one is destroyed.
  template <class T>
  T* Instance() const;
  template <class T>
  void SetInstance(T* component) {
    instances_[std::type_index(typeid(T))] = Handle<Component>(component);
  }

  // --- Frames.
  void Frame(float deltaTime);
  void RunFrames(int count, float deltaTime = 1.0f / 60.0f);
  // Told at each phase boundary of every frame: around each physics step with its contact
  // callbacks, and around visibility and the draw list. Empty for play.
  void SetPhaseObserver(std::function<void(FramePhase)> observer) {
    phaseObserver_ = std::move(observer);
  }
  // A paused scene stands still: no fixed steps, physics, Update or LateUpdate (except the
  // components that answer RunsWhilePaused), no delayed calls or routines, the clock held and
  // the sound suspended. The UI still takes presses, so a panel can resume it. Loading a
  // scene ends the pause.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  // Ends the run loop of the app (window closed, Escape).
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // --- Objects.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void DontDestroyOnLoad(GameObject& object);
  // Templates and scene files are read and built in engine/scenefile/EngineScenes.cpp
  // (Instantiate, InstantiateJson, FindTemplate, LoadSceneNow, LoadSceneJson).
  // A copy of a template from content/templates (new identities), optionally under a parent.
  GameObject* Instantiate(const std::string& templateName, GameObject* parent = nullptr);
  GameObject* Instantiate(const std::string& templateName, const glm::vec3& position,
                          const glm::quat& rotation);
  // Builds objects from a JSON object tree (as in templates); throws ContentError.
  GameObject& InstantiateJson(const Json& tree, const std::string& file, GameObject* parent,
                              std::shared_ptr<const GameObject::InstanceChain> chain = nullptr);
  // Objects alive now, in the scene or waiting for the end of the frame to be freed.
  size_t liveObjects() const { return liveObjects_; }
  // content/templates/NAME.json, read once and kept; null when there is no such file. Throws
  // ContentError for a file that is not JSON.
  const Json* FindTemplate(const std::string& name);
  // A template held in memory under `name` (replacing one of that name) for this engine's life.
  void AddTemplate(const std::string& name, Json tree) { templates_[name] = std::move(tree); }

  // Searches see active objects only, in scene order (depth first), then surviving objects.
  GameObject* Find(const std::string& name) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  GameObject* FindWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType() const;
  template <class T>
  std::vector<T*> FindObjectsOfType() const;
  // Calls fn on every object (active or not) in scene order.
  void ForEachObject(const std::function<void(GameObject&)>& fn, bool activeOnly = true) const;
  // Scene order, the one order of searches, drawing and UI hit tests: the scene's roots as they
  // were made, then the surviving (persistent) ones; below a root, depth first in sibling
  // order. Roots that `fn` makes are visited too.
  void ForEachRoot(const std::function<void(GameObject&)>& fn) const;
  // An object's place in scene order, compared lexicographically: its root's place, then the
  // sibling index of each ancestor down to it (so an ancestor comes before its descendants).
  std::vector<size_t> ScenePlace(const GameObject& object) const;
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  // --- Scenes.
  // Names from content/build.json, in build order.
  const std::vector<std::string>& buildList() const { return buildList_; }
  void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
  const std::string& activeSceneName() const { return activeScene_; }
  int activeSceneBuildIndex() const;
  int BuildIndexOf(const std::string& name) const;
  bool SceneExists(const std::string& name) const;
  // Loads apply at the end of the current frame; async loads a frame later.
  bool LoadScene(const std::string& name);
  bool LoadScene(int buildIndex);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);
  // Loads a scene now (start of a run, tests). Throws ContentError for broken scenes.
  void LoadSceneNow(const std::string& nameOrFile);
  // content/scenes/NAME.json only: what scenes and buttons ask for.
  void LoadNamedScene(const std::string& name);
  void LoadSceneJson(const Json& scene, const std::string& name, const std::string& file);
  // The same at the end of this frame, as LoadScene does: a broken scene logs an error and the
  // old one keeps playing. Until another such load, LoadScene(name) loads it again (a restart).
  void LoadSceneJsonLater(Json scene, std::string name, std::string file);
  std::filesystem::path ScenePath(const std::string& name) const;

  // --- Called by GameObject and Component.
  void OnComponentAdded(Component& c);
  void OnActiveChanged(GameObject& o, bool wasActive);
  void OnEnabledChanged(Component& c);
  void Reparent(GameObject& o, GameObject* newParent);
  // Bumped whenever an object changes parent or its root becomes persistent: while it stands
  // still, every object keeps its ancestry (the render system skips re-checking it).
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  bool constructing() const { return constructing_ > 0; }

  // The component whose code runs now (lifecycle, frame calls, delayed calls, routines), so a
  // template it copies knows which copy it is made from. Restores the previous one when done.
  class ActingScope {
   public:
    ActingScope(Engine& engine, const Component* acting)
        : engine_(engine), previous_(engine.acting_) {
      engine_.acting_ = acting;
    }
    ~ActingScope() { engine_.acting_ = previous_; }
    ActingScope(const ActingScope&) = delete;
    ActingScope& operator=(const ActingScope&) = delete;

   private:
    Engine& engine_;
    const Component* previous_;
  };

 private:
  friend class GameObject;
  // Why `templateName` may not be copied now (under `parent`), or empty; fills the copy's chain.
  std::string RefuseInstance(const std::string& templateName, const GameObject* parent,
                             GameObject::InstanceChain& chain) const;
  void RunStarts();
  void ActivateTree(GameObject& root);
  void Activate(Component& c);
  void Deactivate(Component& c);
  void DestroyNow(GameObject& o);
  void FlushDestroyed();
  void ForgetComponent(Component& c);
  void CompactComponents();
  void ApplyPendingLoad();
  // Store writes that could not be made wait; they are tried again every few seconds.
  void RetryStoreWrites(float deltaTime);
  void UnloadScene();
  void ReadBuildList();
  void ForEachIn(GameObject& o, const std::function<void(GameObject&)>& fn, bool activeOnly) const;
  void Mark(FramePhase phase) {
    if (phaseObserver_) phaseObserver_(phase);
  }

  EngineConfig config_;
  TypeRegistry types_;
  Resources resources_;
  Time time_;
  Input input_;
  Scheduler scheduler_;
  Screen screen_;
  std::mt19937 random_;
  std::unique_ptr<Store> store_;
  float storeRetryClock_ = 0;
  std::unique_ptr<AudioBackend> audio_;
  std::unique_ptr<RenderBackend> renderBackend_;
  std::unique_ptr<Net> net_;
  std::unique_ptr<PictureDecoder> pictures_;
  std::map<std::type_index, Handle<Component>> instances_;
  std::unique_ptr<InputSource> inputSource_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<RenderSystem> render_;
  std::unique_ptr<EventSystem> ui_;

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> components_;  // creation order; null where destroyed
  std::vector<uint8_t> frameCalls_;     // beside components_: what each one's type overrides
  bool compactComponents_ = false;
  std::map<std::string, Json> templates_;
  std::vector<Handle<Component>> pendingStart_;
  std::vector<Handle<GameObject>> destroyObjects_;
  std::vector<Handle<Component>> destroyComponents_;
  std::vector<std::string> buildList_;
  std::string activeScene_;
  std::string pendingScene_;
  int pendingDelay_ = 0;
  std::shared_ptr<AsyncLoad> pendingAsync_;
  struct PendingJson {
    Json scene;
    std::string name, file;
  };
  std::unique_ptr<PendingJson> pendingJson_, lastJson_;
  float accumulator_ = 0;
  int constructing_ = 0;
  size_t liveObjects_ = 0;
  const Component* acting_ = nullptr;
  bool quitRequested_ = false;
  bool paused_ = false;
  AudioMix audioMix_;
  uint64_t hierarchyVersion_ = 0;
  std::function<void(FramePhase)> phaseObserver_;
};

template <class T>
T* Engine::Instance() const {
  auto it = instances_.find(std::type_index(typeid(T)));
  return it == instances_.end() ? nullptr : static_cast<T*>(it->second.get());
}

template <class T>
T* Engine::FindObjectOfType() const {
  T* found = nullptr;
  ForEachObject([&](GameObject& o) {
    if (found) return;
    for (const auto& c : o.components())
      if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled()) {
        found = t;
        return;
      }
  });
  return found;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType() const {
  std::vector<T*> out;
  ForEachObject([&](GameObject& o) {
    for (const auto& c : o.components())
      if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled()) out.push_back(t);
  });
  return out;
}

}  // namespace engine
