/*
 * Holds a level's glasses and obstacles static while the player draws, feeds each frame to the
 * stroke builder and frees the bodies and starts the taps once a finished line exists. Reports of
 * water and dogs go on to the outcome together with the current list sizes or data, so Start must
 * have filled the lists by then. The outcome answers with delayed calls by name, which come back
 * through the methods registered in Reflect.
 */
#include "game/level/GameManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Saturating.h"
#include "engine/log/Log.h"
#include "game/core/Vocabulary.h"
#include "game/ui/HintLine.h"
#include "game/water/WaterTap.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;

std::vector<Handle<GameObject>> Handles(const std::vector<GameObject*>& objects) {
  return {objects.begin(), objects.end()};
}

// Turns a tagged object's body static or dynamic; an object without a body is skipped.
void SetBodyType(GameObject* object, RigidbodyType2D type) {
  if (!object) return;
  if (auto* rb = object->GetComponent<Rigidbody2D>()) rb->SetBodyType(type);
}

void WarnWithoutBody(const std::vector<Handle<GameObject>>& objects, const std::string& what) {
  for (const auto& h : objects)
    if (h && !h->GetComponent<Rigidbody2D>())
      engine::Log::warning(what + " \"" + h->Path() + "\" has no Rigidbody2D: it is left alone");
}

// The stroke state is declared on StrokeState; the registration wants it as the controller's.
template <class F>
F GameManager::*Own(F StrokeState::*member) {
  // A pointer to a base class member converts implicitly to a pointer to a member of the derived
  // class, so no cast is needed.
  return member;
}

// A count kept by the outcome, as a field of the controller.
template <class F>
void OutcomeField(engine::TypeBuilder<GameManager>& t, std::string name, F LevelOutcome::*member) {
  // A pointer to member cannot reach into a member object, so these counts go through outcome() in
  // a getter and a setter. The lambdas capture member by value, as the parameter ends with this
  // call.
  t.Property<F>(
      std::move(name), [member](const GameManager& g) { return g.outcome().*member; },
      [member](GameManager& g, F value) { g.outcome().*member = value; });
}

}  // namespace

// Both helpers get references to a controller still under construction; its StrokeState base is
// already built by then. The lambda looks at onInkOut when it is called, so a callback assigned
// later still runs, and an empty one is skipped because calling it would throw.
GameManager::GameManager()
    : strokes_(*this, *this,
               [this] {
                 if (onInkOut) onInkOut(*this);
               }),
      outcome_(*this) {}

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
  // The names are the scene files' and the dumps', in their order.
  t.Property<engine::Color>(
       "lineColor", [](const GameManager& g) { return g.style.color; },
       [](GameManager& g, engine::Color color) { g.style.color = color; })
      .Field("BaseMaterial", Own(&StrokeState::segmentMaterial))
      .Property<std::string>(
          "LineChildsTag", [](const GameManager& g) { return g.style.tag; },
          [](GameManager& g, std::string tag) { g.style.tag = std::move(tag); })
      .Field("lineMaterial", Own(&StrokeState::lineMaterial))
      .Field("Pencil", Own(&StrokeState::pencil))
      .Field("PenCapacity", Own(&StrokeState::inkGauge))
      .Field("PenPercent", Own(&StrokeState::inkLabel))
      .Field("Hint", &GameManager::hints)
      .Field("Star1", Own(&StrokeState::star1))
      .Field("Star2", Own(&StrokeState::star2))
      .Field("Star3", Own(&StrokeState::star3))
      .Field("LevComp", &GameManager::resultPanel)
      .Field("Obs", &GameManager::obstacles)
      .Field("listLine", Own(&StrokeState::finishedLines))
      .Field("listPoint", Own(&StrokeState::points))
      .Field("currentLine", Own(&StrokeState::currentLine))
      .Field("currentColliderObject", Own(&StrokeState::currentSegment))
      .Field("waterTap", &GameManager::taps)
      .Field("Glass", &GameManager::glasses)
      .Field("LastMosPos", Own(&StrokeState::lastFinger))
      .Field("currentBoxCollider2D", Own(&StrokeState::currentSegmentCollider))
      .Field("lines", Own(&StrokeState::lastPiece))
      .Field("stopHolding", Own(&StrokeState::stopHolding))
      .Field("allowDrawing", Own(&StrokeState::allowDrawing))
      .Field("clickCont", &GameManager::releases)
      .Field("GaugeUnits", Own(&StrokeState::gaugeUnits), engine::kSize);
  // The chain breaks off here because OutcomeField is a free function; calling it in between keeps
  // each count at its place in the order.
  OutcomeField(t, "DogsCount", &LevelOutcome::dogSuccesses);
  t.Field("DogsData", &GameManager::dogsData)
      .Field("listObstacleNonKinematic", &GameManager::bodiesFreedByStrokes)
      .Field("mosDis", Own(&StrokeState::travel))
      .Field("canCreate", Own(&StrokeState::brokenOff))
      .Field("TemLine", Own(&StrokeState::aimLine));
  OutcomeField(t, "PartCont", &LevelOutcome::caughtWater);
  OutcomeField(t, "Star", &LevelOutcome::stars);
  OutcomeField(t, "completeds", &LevelOutcome::completed);
  t.Field("lastCollider", Own(&StrokeState::lastCollider));
  OutcomeField(t, "WatrCont", &LevelOutcome::lostWater);
  // The delayed steps are registered under the same Calls constants that LevelOutcome passes to
  // Invoke, so both sides must keep using one name.
  t.Method("IncreasePartCont", &GameManager::WaterCaught)
      .Method("WaterCheck", &GameManager::WaterLost)
      .Method("CheckingLevelComplete", &GameManager::CheckDogs)
      .Method(Calls::Celebrate, &GameManager::Celebrate)
      .Method(Calls::ShowResult, &GameManager::ShowResult)
      .Method(Calls::Reload, &GameManager::Reload)
      .Method("StopAllPhysics", &GameManager::StopAllPhysics)
      .Method("OpenIconLink", &GameManager::OpenIconLink);
}

// ------------------------------------------------------------------ set-up and release

void GameManager::Start() {
  if (pencil) pencil->SetActive(false);
  auto& scene = engine();
  // Taps, glasses, hints and obstacles are registered fields, yet each list is replaced by a tag
  // search here, so values loaded into them earlier do not survive Start.
  taps = Handles(scene.FindGameObjectsWithTag(Tags::Interactive));
  // A tap that never pours stays in the list and still counts in taps.size(), which sets the
  // lost-water limit.
  for (const auto& tap : taps)
    if (!tap->GetComponent<WaterTap>())
      engine::Log::warning("tap \"" + tap->Path() + "\" has no ParticleGenerator: it never pours");
  glasses = Handles(scene.FindGameObjectsWithTag(Tags::GlassParent));
  WarnWithoutBody(glasses, "glass");
  for (const auto& glass : glasses) SetBodyType(glass.get(), RigidbodyType2D::Static);
  hints = Handles(scene.FindGameObjectsWithTag(Tags::Hint));
  // Hidden until the hint button, unless the level shows a hint from the start (the first one).
  for (const auto& hint : hints) {
    // A hint object without a HintLine gives null here and is hidden like the others.
    const auto* script = hint->GetComponent<HintLine>();
    hint->SetActive(script && script->showAtStart);
  }
  if (lineMaterial) lineMaterial->SetColor(MaterialProps::Color, style.color);
  obstacles = Handles(scene.FindGameObjectsWithTag(Tags::Obstacle));
  WarnWithoutBody(obstacles, "obstacle");
  for (const auto& obstacle : obstacles) SetBodyType(obstacle.get(), RigidbodyType2D::Static);
}

void GameManager::Update() {
  const bool ended = strokes_.Update();
  // Copied before the early return, so the value is refreshed on frames without an ended stroke
  // too.
  if (inkGauge) lastInk_ = inkGauge->value();
  if (!ended) return;
  // Runs at every ended stroke, whether or not it left a finished line, while ReleaseLevel below
  // acts only once.
  for (const auto& rb : bodiesFreedByStrokes)
    if (rb) rb->SetBodyType(RigidbodyType2D::Dynamic);
  ReleaseLevel();
}

void GameManager::ReleaseLevel() {
  // A stroke that leaves no finished line keeps releases at 0, so the next one tries again; after
  // a release the count blocks any repeat.
  if (releases != 0 || finishedLines.empty()) return;
  if (aimLine) engine().Destroy(*aimLine);
  for (const auto& glass : glasses) SetBodyType(glass.get(), RigidbodyType2D::Dynamic);
  for (const auto& obstacle : obstacles) SetBodyType(obstacle.get(), RigidbodyType2D::Dynamic);
  for (const auto& tap : taps)
    if (tap)
      if (auto* generator = tap->GetComponent<WaterTap>()) generator->SetEnabled(true);
  // LevelFeedback reads 0 here as water not yet running and holds back its stuck check until this
  // step.
  engine::SaturatingIncrement(releases);
}

// Takes only the finished lines out of the simulation; glasses, obstacles and water keep their
// state.
void GameManager::StopAllPhysics() {
  for (const auto& line : finishedLines) {
    if (!line) continue;
    if (auto* rb = line->GetComponent<Rigidbody2D>()) {
      rb->SetBodyType(RigidbodyType2D::Kinematic);
      rb->SetSimulated(false);
    }
  }
}

void GameManager::OpenIconLink() {}

// ------------------------------------------------------------------ outcome

void GameManager::WaterCaught() { outcome_.WaterCaught(glasses.size()); }

void GameManager::WaterLost() { outcome_.WaterLost(taps.size()); }

void GameManager::CheckDogs() { outcome_.CheckDogs(dogsData.get()); }

std::optional<int32_t> GameManager::DogsNeeded() { return outcome_.DogsNeeded(dogsData.get()); }

void GameManager::Celebrate() { outcome_.Celebrate(); }

// While the gauge exists its live value counts. Once it is destroyed, the value copied by the last
// Update stands in, so a win stored during teardown is still rated by the ink that was left.
float GameManager::Ink() const { return inkGauge ? inkGauge->value() : lastInk_; }

void GameManager::CompletePendingWin() {
  // WinPending turns false once the result is stored, so an exit through LevelExit followed by
  // OnDestroy stores it once.
  if (outcome_.WinPending()) outcome_.StoreResult(Ink());
}

void GameManager::OnDestroy() { CompletePendingWin(); }

void GameManager::ShowResult() { outcome_.ShowResult(Ink(), resultPanel.get()); }

void GameManager::Reload() { outcome_.Reload(); }

}  // namespace game
