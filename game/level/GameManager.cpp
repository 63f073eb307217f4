#include "game/level/GameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Saturating.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/store/Store.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Vocabulary.h"
#include "game/drawing/LineRendParent.h"
#include "game/drawing/LookAtScript.h"
#include "game/objects/SineRotator.h"
#include "game/ui/HintScript.h"
#include "game/water/WaterTap.h"

namespace game {
namespace {

using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Handle;
using engine::LineRenderer;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;

constexpr float kNoLimit = std::numeric_limits<float>::infinity();
constexpr float kSegmentRadius = 0.1f;
constexpr float kPointSpacing = 0.02f;    // finger travel between two stored points
constexpr float kInkPerUnit = 1.0f / 40;  // a full gauge holds 40 units of travel
constexpr float kMoveEpsilonSq = 9.99999944e-11f;
constexpr int kParticlesPerGlass = 30;
constexpr int kParticlesLostPerTap = 30;
constexpr float kResultDelay = 4.0f;
constexpr float kCelebrationDelay = 2.5f;
constexpr float kReloadDelay = 2.0f;

// Each line piece is drawn on its own, so its ends are round to hide the joins.
constexpr int kCapVertices = 90;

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

}  // namespace

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
  t.Field("lineColor", &GameManager::lineColor)
      .Field("BaseMaterial", &GameManager::BaseMaterial)
      .Field("LineChildsTag", &GameManager::LineChildsTag)
      .Field("lineMaterial", &GameManager::lineMaterial)
      .Field("Pencil", &GameManager::Pencil)
      .Field("PenCapacity", &GameManager::PenCapacity)
      .Field("PenPercent", &GameManager::PenPercent)
      .Field("Hint", &GameManager::Hint)
      .Field("Star1", &GameManager::Star1)
      .Field("Star2", &GameManager::Star2)
      .Field("Star3", &GameManager::Star3)
      .Field("LevComp", &GameManager::LevComp)
      .Field("Obs", &GameManager::Obs)
      .Field("listLine", &GameManager::listLine)
      .Field("listPoint", &GameManager::listPoint)
      .Field("currentLine", &GameManager::currentLine)
      .Field("currentColliderObject", &GameManager::currentColliderObject)
      .Field("waterTap", &GameManager::waterTap)
      .Field("Glass", &GameManager::Glass)
      .Field("LastMosPos", &GameManager::LastMosPos)
      .Field("currentBoxCollider2D", &GameManager::currentBoxCollider2D)
      .Field("lines", &GameManager::lines)
      .Field("stopHolding", &GameManager::stopHolding)
      .Field("allowDrawing", &GameManager::allowDrawing)
      .Field("clickCont", &GameManager::clickCont)
      .Field("DogsCount", &GameManager::DogsCount)
      .Field("DogsData", &GameManager::DogsData)
      .Field("listObstacleNonKinematic", &GameManager::listObstacleNonKinematic)
      .Field("mosDis", &GameManager::mosDis)
      .Field("canCreate", &GameManager::canCreate)
      .Field("TemLine", &GameManager::TemLine)
      .Field("PartCont", &GameManager::PartCont)
      .Field("Star", &GameManager::Star)
      .Field("completeds", &GameManager::completeds)
      .Field("lastCollider", &GameManager::lastCollider)
      .Field("WatrCont", &GameManager::WatrCont)
      .Method("IncreasePartCont", &GameManager::IncreasePartCont)
      .Method("WaterCheck", &GameManager::WaterCheck)
      .Method("CheckingLevelComplete", &GameManager::CheckingLevelComplete)
      .Method("Particle", &GameManager::Particle)
      .Method("LevelCompUIShow", &GameManager::LevelCompUIShow)
      .Method("RelScene", &GameManager::RelScene)
      .Method("StopAllPhysics", &GameManager::StopAllPhysics)
      .Method("OpenIconLink", &GameManager::OpenIconLink);
}

// ------------------------------------------------------------------ set-up and release

void GameManager::Start() {
  if (Pencil) Pencil->SetActive(false);
  auto& scene = engine();
  waterTap = Handles(scene.FindGameObjectsWithTag(Tags::Interactive));
  for (const auto& tap : waterTap)
    if (!tap->GetComponent<WaterTap>())
      engine::Log::warning("tap \"" + tap->Path() + "\" has no ParticleGenerator: it never pours");
  Glass = Handles(scene.FindGameObjectsWithTag(Tags::GlassParent));
  WarnWithoutBody(Glass, "glass");
  for (const auto& glass : Glass) SetBodyType(glass.get(), RigidbodyType2D::Static);
  Hint = Handles(scene.FindGameObjectsWithTag(Tags::Hint));
  // Hidden until the hint button, unless the level shows a hint from the start (the first one).
  for (const auto& hint : Hint) {
    const auto* script = hint->GetComponent<HintScript>();
    hint->SetActive(script && script->showAtStart);
  }
  if (lineMaterial) lineMaterial->SetColor(MaterialProps::Color, lineColor);
  Obs = Handles(scene.FindGameObjectsWithTag(Tags::Obstacle));
  WarnWithoutBody(Obs, "obstacle");
  for (const auto& obstacle : Obs) SetBodyType(obstacle.get(), RigidbodyType2D::Static);
}

void GameManager::ReleaseLevel() {
  if (clickCont != 0 || listLine.empty()) return;
  if (TemLine) engine().Destroy(*TemLine);
  for (const auto& glass : Glass) SetBodyType(glass.get(), RigidbodyType2D::Dynamic);
  for (const auto& obstacle : Obs) SetBodyType(obstacle.get(), RigidbodyType2D::Dynamic);
  for (const auto& tap : waterTap)
    if (tap)
      if (auto* generator = tap->GetComponent<WaterTap>()) generator->SetEnabled(true);
  engine::SaturatingIncrement(clickCont);
}

void GameManager::StopAllPhysics() {
  for (const auto& line : listLine) {
    if (!line) continue;
    if (auto* rb = line->GetComponent<Rigidbody2D>()) {
      rb->SetBodyType(RigidbodyType2D::Kinematic);
      rb->SetSimulated(false);
    }
  }
}

void GameManager::OpenIconLink() {}

// ------------------------------------------------------------------ per frame

glm::vec3 GameManager::FingerWorldPoint() const {
  const engine::Camera* camera = engine::Camera::main(engine());
  return camera->ScreenToWorldPoint(glm::vec3(engine().input().mousePosition(), 0.0f));
}

void GameManager::Update() {
  // Without a camera there is no finger in the world to draw with.
  if (!engine::Camera::main(engine())) return;
  const engine::Input& input = engine().input();
  const float ink = PenCapacity ? PenCapacity->value() : 0.0f;

  if ((ink <= 0.01f || !input.GetMouseButton()) && Pencil) Pencil->SetActive(false);

  if (input.GetMouseButtonDown())
    Press();
  else if (input.GetMouseButton() && !stopHolding && allowDrawing && ink > 0.0f)
    Hold();
  else if (input.GetMouseButtonUp() && !stopHolding && allowDrawing)
    Release();

  LastMosPos = FingerWorldPoint();
}

void GameManager::Press() {
  // A press that selects a button or the like is not a stroke, nor is anything it drags.
  if (engine().ui().IsAnySelected()) {
    allowDrawing = false;
    return;
  }
  stopHolding = false;
  allowDrawing = true;
  listPoint.clear();
  // A stroke that ended while broken off would leave the level unable to store points again.
  EndBreakOff();
  CreateLine(engine().input().mousePosition());
}

void GameManager::CreateLine(glm::vec2 /*mousePosition*/) {
  currentLine = engine().CreateObject(Names::Line);
}

void GameManager::Hold() {
  const glm::vec3 finger = FingerWorldPoint();
  const glm::vec2 w(finger);

  // A zero-length ray finds the collider under the finger.
  Collider2D* hit = ColliderAt(w);
  if (hit) engine::Log::info(hit->gameObject().name());

  PencilCursor(hit, finger);

  // The finger's path since the last frame is walked at the point spacing, so a swipe stores
  // as many points as a slow stroke of the same length: no holes, and the line starts at the
  // press point and ends under the finger. Each stretch of the path spends its own ink and
  // each due point goes through the point step with the collider under it.
  glm::vec2 from(LastMosPos);
  // The first point of a stroke is due at once: where the finger went down.
  if (listPoint.empty() && mosDis < kPointSpacing) mosDis = kPointSpacing;
  for (;;) {
    const float left = glm::distance(from, w);
    const float due = kPointSpacing - mosDis;  // travel still missing before the next point
    if (!(left > due)) {
      mosDis += left;
      SpendInk(from, w, hit);
      return;
    }
    const glm::vec2 point = from + (w - from) * (due / left);
    Collider2D* under = ColliderAt(point);
    const bool inkLeft = SpendInk(from, point, under);
    mosDis = 0.0f;
    from = point;
    PointStep(point, under);
    if (!inkLeft) return;  // the gauge ran dry on the way: drawing stops here
  }
}

Collider2D* GameManager::ColliderAt(glm::vec2 point) {
  return engine().physics().Raycast(point, glm::vec2(0.0f), kNoLimit).collider;
}

void GameManager::PointStep(glm::vec2 w, Collider2D* hit) {
  if (std::find(listPoint.begin(), listPoint.end(), w) != listPoint.end()) return;

  if (!canCreate && hit) {
    // A stroke keeps to the collider it started on (compared by name, as zones come in kinds).
    if (listPoint.empty()) {
      lastCollider = hit;
      listPoint.push_back(w);
    } else if (!lastCollider || hit->gameObject().name() != lastCollider->gameObject().name()) {
      engine::Log::info("colliders are not same so ,up");
    } else if (!PathIsClear(listPoint.back(), w)) {
      // Back on the zone past a wall: a piece joined across it would lie inside the wall.
    } else {
      lastCollider = hit;
      listPoint.push_back(w);
    }
  }

  if (listPoint.size() < 2 || !hit) return;
  if (!canCreate && Names::IsDrawZone(hit->gameObject().name())) CreateSegment();
  RayStage(w);
}

bool GameManager::PathIsClear(glm::vec2 a, glm::vec2 b) {
  const glm::vec2 d = b - a;
  const float length = glm::length(d);
  // Neighbouring points are one spacing apart: nothing solid fits between them.
  if (!(length > kPointSpacing * 1.5f)) return true;
  auto& physics = engine().physics();
  const bool triggers = physics.queriesHitTriggers;
  physics.queriesHitTriggers = false;
  const bool clear = !physics.Raycast(a, d, length);
  physics.queriesHitTriggers = triggers;
  return clear;
}

void GameManager::PencilCursor(Collider2D* hit, glm::vec3 finger) {
  const glm::vec3 step = LastMosPos - finger;
  const bool moved = glm::dot(step, step) >= kMoveEpsilonSq;
  if (!moved || !hit) {
    SetPencilWobble(false);
    return;
  }
  if (!Names::IsDrawZone(hit->gameObject().name())) return;
  if (Pencil) {
    Pencil->SetActive(true);
    Pencil->transform().SetPosition(glm::vec3(LastMosPos.x, LastMosPos.y, 0.0f));
  }
  if (!canCreate) SetPencilWobble(true);
}

bool GameManager::SpendInk(glm::vec2 from, glm::vec2 to, Collider2D* under) {
  if (!PenCapacity) return true;
  // Ink goes only on draw zones, and none on the aiming line.
  const float distance = glm::distance(from, to);
  if (canCreate || !under || !(distance * distance >= kMoveEpsilonSq) ||
      !Names::IsDrawZone(under->gameObject().name()))
    return PenCapacity->value() > 0.0f;
  PenCapacity->SetValue(PenCapacity->value() - distance * kInkPerUnit);
  const int p = static_cast<int>(std::floor(PenCapacity->value() * 100.0f));
  if (PenPercent) PenPercent->text = std::to_string(p) + " %";
  if (p <= 74 && Star3) Star3->gameObject().SetActive(false);
  if (p <= 49 && Star2) Star2->gameObject().SetActive(false);
  if (p <= 24 && Star1) Star1->gameObject().SetActive(false);
  if (p == 0 && onInkOut) onInkOut(*this);
  return PenCapacity->value() > 0.0f;
}

void GameManager::SetPencilWobble(bool on) {
  if (!Pencil) return;
  if (auto* wobble = Pencil->GetComponent<SineRotator>()) wobble->SetEnabled(on);
}

void GameManager::CreateSegment() {
  GameObject* line = currentLine.get();
  if (!line) return;
  engine::Log::info("hit0");
  const glm::vec2 a = listPoint[listPoint.size() - 2];
  const glm::vec2 b = listPoint.back();

  GameObject& segment = engine().CreateObject(Names::Collider);
  currentColliderObject = segment;
  segment.SetTag(LineChildsTag);
  segment.transform().SetPosition(glm::vec3((a + b) * 0.5f, 0.0f));
  const glm::vec2 d = b - a;
  const float length = glm::length(d);
  // Points this close give no direction: the segment stays unrotated.
  segment.transform().SetRight(length > 1e-5f ? glm::vec3(d / length, 0.0f) : glm::vec3(0.0f));
  segment.transform().SetParent(&line->transform(), true);

  // The stroke's own circles stay off while it is drawn, so it neither collides nor is found
  // under the finger; the finger-up switches them on.
  auto& circle = segment.AddComponent<CircleCollider2D>();
  circle.SetSharedMaterial(BaseMaterial);
  circle.SetRadius(kSegmentRadius);
  circle.SetEnabled(false);
  currentBoxCollider2D = circle;

  if (line->transform().childCount() >= 2) {
    auto& piece = segment.AddComponent<LineRenderer>();
    piece.sharedMaterial = lineMaterial;
    // Joined up from the start, so the piece never shows at the origin before its first frame.
    piece.SetPositionCount(2);
    piece.SetPosition(0, segment.transform().position());
    piece.SetPosition(1, line->children()[line->children().size() - 2]->transform().position());
    piece.SetWidth(0.2f, 0.2f);
    piece.SetColors(lineColor, lineColor);
    piece.useWorldSpace = true;
    piece.numCapVertices = kCapVertices;
    piece.sortingOrder = -51;
    lines = piece;
    segment.AddComponent<LineRendParent>();
  }
}

void GameManager::RayStage(glm::vec2 w) {
  GameObject* segment = currentColliderObject.get();
  CircleCollider2D* circle = currentBoxCollider2D.get();
  // Before the level's first segment there is nothing to look ahead from.
  if (!segment || !circle) return;
  const engine::Transform& t = segment->transform();
  const glm::vec2 p(t.position());
  const glm::vec2 d = canCreate ? w - p : glm::vec2(t.right());
  const glm::vec2 u(t.up());
  const float r = circle->radius();
  const float length = glm::distance(p, w);

  hit_1 = engine().physics().Raycast(p, d, length);
  hit_2 = engine().physics().Raycast(p + u * (r * 0.5f), d, length);
  hit_3 = engine().physics().Raycast(p - u * (r * 0.5f), d, length);

  if (hit_1 && hit_2 && hit_3) {
    EndBreakOff();
    return;
  }
  Collider2D* first = hit_1 ? hit_1.collider : hit_2 ? hit_2.collider : hit_3.collider;
  // Nothing ahead at all: no object to compare, so nothing happens.
  if (!first) return;
  if (first->gameObject().parent() != segment->parent() && !canCreate) BreakOff();
}

void GameManager::BreakOff() {
  CircleCollider2D* circle = currentBoxCollider2D.get();
  if (!circle) return;
  GameObject& dropped = circle->gameObject();
  GameObject* parent = dropped.parent();
  const int index = dropped.transform().GetSiblingIndex();
  // The first segment of a line has none before it to fall back to.
  if (!parent || index < 1) return;

  canCreate = true;
  GameObject& prev = *parent->children()[static_cast<size_t>(index - 1)];
  engine().Destroy(dropped);
  if (!listPoint.empty()) listPoint.pop_back();
  currentColliderObject = prev;
  currentBoxCollider2D = prev.GetComponent<CircleCollider2D>();
  prev.AddComponent<LookAtScript>();

  if (TemLine) engine().Destroy(*TemLine);
  GameObject& aim = engine().CreateObject(Names::PreDictLine);
  TemLine = aim;
  aim.transform().SetPosition(prev.transform().position());
  aim.transform().SetRight(prev.transform().right());
  auto& guide = aim.AddComponent<LineRenderer>();
  guide.sharedMaterial = lineMaterial;
  guide.SetWidth(0.05f, 0.05f);
  const engine::Color faint = lineColor.WithAlpha(0.5f);
  guide.SetColors(faint, faint);
  guide.useWorldSpace = true;
  guide.numCapVertices = kCapVertices;
  guide.sortingOrder = 2;
  lines = guide;
  aim.AddComponent<LineRendParent>();
}

void GameManager::EndBreakOff() {
  if (GameObject* segment = currentColliderObject.get())
    if (auto* look = segment->GetComponent<LookAtScript>()) engine().Destroy(*look);
  if (TemLine) engine().Destroy(*TemLine);
  canCreate = false;
}

void GameManager::Release() {
  GameObject* line = currentLine.get();
  if (!line) return;
  if (line->children().empty()) {
    engine().Destroy(*line);
  } else {
    listLine.emplace_back(line);
    // The body comes before its circles are switched on, so they join it as one merged chain
    // (a circle about every radius of the stroke) instead of landing on the world first.
    auto& body = line->AddComponent<Rigidbody2D>();
    body.SetBodyType(RigidbodyType2D::Dynamic);
    body.SetMergeChildCircles(true);
    // A line is thin and water is fast: drops meet it with continuous collision.
    body.SetIsBullet(true);
    for (const auto& segment : line->children())
      if (auto* circle = segment->GetComponent<CircleCollider2D>()) circle->SetEnabled(true);
    // Heavy enough to hold its own against the water and the glasses it props.
    body.SetUseAutoMass(true);
    const float mass = body.mass();
    body.SetUseAutoMass(false);
    body.SetMass(mass * 500.0f);
  }
  for (const auto& rb : listObstacleNonKinematic)
    if (rb) rb->SetBodyType(RigidbodyType2D::Dynamic);
  ReleaseLevel();
}

// ------------------------------------------------------------------ outcome

void GameManager::Win() {
  // A try already lost (its reload pending) is not won by water that arrives afterwards:
  // leaving the level in those two seconds would store stars for it.
  if (IsInvoking("RelScene")) return;
  completeds = true;
  Invoke(Calls::LevelCompUIShow, kResultDelay);
  Invoke(Calls::Particle, kCelebrationDelay);
}

void GameManager::IncreasePartCont() {
  engine::SaturatingIncrement(PartCont);
  if (PartCont == kParticlesPerGlass * static_cast<int32_t>(Glass.size())) Win();
}

void GameManager::WaterCheck() {
  engine::SaturatingIncrement(WatrCont);
  if (WatrCont == kParticlesLostPerTap * static_cast<int32_t>(waterTap.size()) && !completeds)
    Invoke(Calls::RelScene, kReloadDelay);
}

std::optional<int32_t> GameManager::DogsNeeded() {
  const std::string& scene = engine().activeSceneName();
  const auto level = LevelNumber(scene);
  std::string why;
  if (!level)
    why = "is not a level number";
  else if (!DogsData)
    why = "has a level controller without DogsData";
  else if (const auto needed = DogsData->CountFor(*level))
    return needed;
  else
    why = "has no entry in CountOfDagsInLevel of \"" + DogsData->AssetName() + "\"";
  if (!dogsWarned_)
    engine::Log::warning("scene \"" + scene + "\" " + why + ": dog successes never win it");
  dogsWarned_ = true;
  return std::nullopt;
}

void GameManager::CheckingLevelComplete() {
  const auto needed = DogsNeeded();
  if (needed && DogsCount == *needed) Win();
}

void GameManager::Particle() {
  engine::Camera* camera = engine::Camera::main(engine());
  if (!camera) return;
  if (auto* sound = camera->GetComponent<engine::AudioSource>()) sound->Play();
  for (const auto& child : camera->gameObject().children())
    if (auto* effect = child->GetComponent<engine::ParticleSystem>()) effect->Play();
}

int32_t GameManager::StarsFor(float ink) {
  const int p = static_cast<int>(std::floor(ink * 100.0f));
  return p > 75 ? 3 : p > 50 ? 2 : p > 25 ? 1 : 0;
}

void GameManager::LevelCompUIShow() {
  const float ink = PenCapacity ? PenCapacity->value() : 0.0f;
  // Below a quarter the stars stay what they were.
  if (const int32_t stars = StarsFor(ink); stars > 0) Star = stars;

  const std::string& scene = engine().activeSceneName();
  if (const auto level = LevelNumber(scene)) {
    if (*level < std::numeric_limits<int>::max())
      engine().store().SetInt(Keys::LevelOpen(*level + 1), 1);
    engine().store().SetInt("Star" + scene, Star);
  } else {
    engine::Log::info("scene \"" + scene + "\" is not a level: its result is not stored");
  }

  GameObject* panel = LevComp.get();
  if (!panel) return;
  panel->SetActive(true);
  const auto& stars = panel->children();
  for (int i = 1; i <= Star && i < static_cast<int>(stars.size()); ++i)
    stars[static_cast<size_t>(i)]->SetActive(true);
}

void GameManager::RelScene() { engine().LoadScene(engine().activeSceneName()); }

}  // namespace game
