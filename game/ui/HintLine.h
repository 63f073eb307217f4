#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/LineRenderer.h"

namespace game {

class GameManager;

// On a hint object: draws its line through the world positions of its children, in sibling
// order, every frame, so moving or adding a marker shows at once. A level that must show a new
// player where to draw sets `showAtStart` (the level keeps the hint on from its start) and a
// `guide`, a child that runs along the line like a finger drawing it until the first line is down
// (hidden while the player draws).
// Asked for, a hint gives away as little as it can first: only where the line starts and ends
// (`ShowEnds`, the two markers pulsing), then, asked again, the whole line. Its markers draw with
// its line, under the player's lines.
class HintLine : public engine::Component {
 public:
  enum class Stage { Ends, Whole };

  engine::Handle<engine::LineRenderer> line;
  bool showAtStart = false;
  engine::Handle<engine::GameObject> guide;  // not a marker: the line skips it
  float guideSpeed = 2.5f;                   // world units a second along the line
  float guidePause = 0.6f;                   // seconds the guide rests at the line's end

  static void Reflect(engine::TypeBuilder<HintLine>& t);

  void Update() override;
  void LateUpdate() override;

  // The hint button's two steps.
  void ShowEnds() { stage_ = Stage::Ends; }
  void ShowWhole() { stage_ = Stage::Whole; }
  Stage stage() const { return stage_; }

 private:
  void MoveGuide(const std::vector<glm::vec3>& points);

  void ShowMarkers(int lineOrder);

  // A marker's scale as the level made it: the ends pulse around it while they show alone.
  struct Dot {
    engine::Handle<engine::GameObject> marker;
    glm::vec3 scale;
  };
  glm::vec3 BaseScale(engine::GameObject& marker);

  std::vector<Dot> dots_;
  Stage stage_ = Stage::Whole;
  float guideTravel_ = 0.0f;
  engine::Handle<GameManager> level_;
};

}  // namespace game
