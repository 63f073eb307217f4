#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class AxisWave;

// Draws, once the level starts, the way each of its moving pieces will go: a sliding piece's
// rail (its sine's whole swing, a circle for a circular one) and the arcs a rocking piece's ends
// sweep. A player sees the swing before the piece gets there. Pieces under this component's own
// root (the HUD and its cursor) are left alone; a piece with no bounded swing (the tangent's)
// gets none.
class MotionPaths : public engine::Component {
 public:
  float width = 0.05f;
  engine::Color color{0.184f, 0.227f, 0.29f, 0.22f};
  int sortingOrder = 1;  // under the pieces

  static void Reflect(engine::TypeBuilder<MotionPaths>& t);

  void Start() override;

  int pathsDrawn() const { return drawn_; }

 private:
  void Draw(const AxisWave& wave);
  void AddPath(engine::GameObject& piece, std::vector<glm::vec3> points);

  int drawn_ = 0;
};

}  // namespace game
