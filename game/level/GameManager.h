#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/level/DogsDataAsset.h"

namespace game {

// The level controller: turns the finger's strokes into drawn lines, drains the ink, releases
// the level at the first finished line, and decides win, loss and stars.
class GameManager : public engine::Component {
 public:
  // Fields in the order the level data knows them.
  engine::Color lineColor = engine::Color::Black();
  std::shared_ptr<engine::PhysicsMaterial2D> BaseMaterial;
  std::string LineChildsTag = "Untagged";
  std::shared_ptr<engine::Material> lineMaterial;
  engine::Handle<engine::GameObject> Pencil;   // the pencil cursor
  engine::Handle<engine::Slider> PenCapacity;  // the ink gauge, 1 full
  engine::Handle<engine::Text> PenPercent;
  std::vector<engine::Handle<engine::GameObject>> Hint;
  engine::Handle<engine::Image> Star1;
  engine::Handle<engine::Image> Star2;
  engine::Handle<engine::Image> Star3;
  engine::Handle<engine::GameObject> LevComp;  // the result panel
  std::vector<engine::Handle<engine::GameObject>> Obs;
  std::vector<engine::Handle<engine::GameObject>> listLine;
  std::vector<glm::vec2> listPoint;
  engine::Handle<engine::GameObject> currentLine;
  engine::Handle<engine::GameObject> currentColliderObject;
  std::vector<engine::Handle<engine::GameObject>> waterTap;
  std::vector<engine::Handle<engine::GameObject>> Glass;
  glm::vec3 LastMosPos{0.0f};
  engine::Handle<engine::CircleCollider2D> currentBoxCollider2D;
  engine::Handle<engine::LineRenderer> lines;
  bool stopHolding = false;
  bool allowDrawing = true;
  int32_t clickCont = 0;
  int32_t DogsCount = 0;
  std::shared_ptr<DogsDataAsset> DogsData;
  std::vector<engine::Handle<engine::Rigidbody2D>> listObstacleNonKinematic;
  float mosDis = 0.0f;
  bool canCreate = false;
  engine::RaycastHit2D hit_1;
  engine::RaycastHit2D hit_2;
  engine::RaycastHit2D hit_3;
  engine::Handle<engine::GameObject> TemLine;  // the aiming line of a break-off
  int32_t PartCont = 0;
  int32_t Star = 0;
  bool completeds = false;
  engine::Handle<engine::Collider2D> lastCollider;
  int32_t WatrCont = 0;

  // What a dog level does when the ink runs dry (sad dogs). Runs at every drain that leaves
  // 0 %; empty in water levels.
  std::function<void(GameManager&)> onInkOut;

  static void Reflect(engine::TypeBuilder<GameManager>& t);

  void Start() override;
  void Update() override;

  void CreateLine(glm::vec2 mousePosition);
  // Reports from glasses, escaping water and dog successes.
  void IncreasePartCont();
  void WaterCheck();
  void CheckingLevelComplete();
  // The successes that win this dog level, from DogsData and the scene's number. Empty when
  // the scene is no level, has no entry or the controller has no DogsData; the first such ask
  // writes one warning naming the scene.
  std::optional<int32_t> DogsNeeded();
  // Delayed calls after a win or a loss.
  void Particle();
  void LevelCompUIShow();
  void RelScene();
  // For scene data (buttons, animation events); no code calls them.
  void StopAllPhysics();
  void OpenIconLink();

 private:
  void Press();
  void Hold();
  void Release();
  engine::Collider2D* ColliderAt(glm::vec2 point);
  void PointStep(glm::vec2 w, engine::Collider2D* hit);
  bool PathIsClear(glm::vec2 a, glm::vec2 b);
  void PencilCursor(engine::Collider2D* hit, glm::vec3 finger);
  // Drains the gauge for a stretch of the finger's path; false once it is empty.
  bool SpendInk(glm::vec2 from, glm::vec2 to, engine::Collider2D* under);
  void CreateSegment();
  void RayStage(glm::vec2 w);
  void BreakOff();
  void EndBreakOff();
  void ReleaseLevel();
  void SetPencilWobble(bool on);
  void Win();
  glm::vec3 FingerWorldPoint() const;

  bool dogsWarned_ = false;
};

}  // namespace game
