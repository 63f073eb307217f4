/*
 * Leaves a still picture of each swing in the scene when the level starts. Start walks the objects
 * once and collects the waves that move, Draw turns each wave into points in the space of the
 * piece's parent, and AddPath puts a line object there beside the piece. Being a sibling, the line
 * stays put while the piece swings, yet follows a parent that moves.
 */
#include "game/level/MotionPaths.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "game/objects/AxisWave.h"
#include "game/objects/SineMover.h"
#include "game/objects/SineRotator.h"

namespace game {
namespace {

constexpr int kArcPoints = 24;
constexpr int kCirclePoints = 48;
constexpr float kDegrees = 3.14159265f / 180.0f;

// An object without a parent is its own root.
const engine::GameObject& RootOf(const engine::GameObject& o) {
  const engine::GameObject* r = &o;
  while (r->parent()) r = r->parent();
  return *r;
}

}  // namespace

void MotionPaths::Reflect(engine::TypeBuilder<MotionPaths>& t) {
  t.Field("width", &MotionPaths::width, engine::kSize)
      .Field("color", &MotionPaths::color)
      .Field("sortingOrder", &MotionPaths::sortingOrder);
}

void MotionPaths::Start() {
  const engine::GameObject& own = RootOf(gameObject());
  std::vector<const AxisWave*> waves;
  // The walk only gathers pointers, so the set of objects doesn't change under it.
  engine().ForEachObject([&](engine::GameObject& o) {
    if (&RootOf(o) == &own) return;
    for (const AxisWave* wave : o.GetComponents<AxisWave>())
      if (wave->Moves()) waves.push_back(wave);
  });
  // Drawn after the walk: each path is a new object.
  for (const AxisWave* wave : waves) Draw(*wave);
}

void MotionPaths::Draw(const AxisWave& wave) {
  engine::GameObject& piece = wave.gameObject();
  // Read before the piece's first move: what the wave swings around.
  const engine::Transform& at = piece.transform();
  const glm::vec3 from = at.localPosition();
  std::vector<glm::vec3> points;
  // A wave that is neither a SineMover nor a SineRotator, such as a scaler, falls through both
  // branches and gets no path.
  if (const auto* mover = dynamic_cast<const SineMover*>(&wave)) {
    const glm::vec3 a = mover->amplitude;
    if (mover->circular) {
      // One point more than the steps, so the last lands on the first and closes the ring.
      for (int i = 0; i <= kCirclePoints; ++i) {
        const float t = 6.2831853f * static_cast<float>(i) / kCirclePoints;
        // Sine on x and cosine on y, as in SineMover::Wave: the ring starts at the top, and i = 12
        // gives the rightmost point.
        points.push_back(from + glm::vec3(std::sin(t) * a.x, std::cos(t) * a.y, 0.0f));
      }
    } else {
      points = {from - a, from + a};
    }
    AddPath(piece, points);
  } else if (dynamic_cast<const SineRotator*>(&wave)) {
    const float swing = wave.amplitude.z;
    // From 180 degrees on, the arc would close on itself or overlap.
    if (swing == 0.0f || std::abs(swing) >= 180.0f) return;
    // The piece's ends: its box's half length, as scaled.
    float reach = std::abs(at.localScale().x) * 0.5f;
    // With scale x 2 and a 3 by 0.5 box the reach is 1 * 3 = 3.
    if (const auto* box = piece.GetComponent<engine::BoxCollider2D>())
      reach *= std::max(box->size().x, box->size().y);
    const float base = at.localEulerAngles().z;
    for (const float side : {1.0f, -1.0f}) {
      points.clear();
      for (int i = 0; i <= kArcPoints; ++i) {
        // With base 30 and swing 45 this runs from -15 at i = 0 through 30 at i = 12 to 75 at i =
        // 24.
        const float deg = base - swing + 2.0f * swing * static_cast<float>(i) / kArcPoints;
        const float r = deg * kDegrees;
        points.push_back(from + side * reach * glm::vec3(std::cos(r), std::sin(r), 0.0f));
      }
      AddPath(piece, points);
    }
  }
}

void MotionPaths::AddPath(engine::GameObject& piece, std::vector<glm::vec3> points) {
  engine::GameObject& path = engine().CreateObject("MotionPath", piece.parent());
  auto& line = path.AddComponent<engine::LineRenderer>();
  // The points are local to the parent, like the piece's own position.
  line.useWorldSpace = false;
  line.SetPositions(points);
  line.startWidth = line.endWidth = width;
  line.startColor = line.endColor = color;
  line.numCapVertices = 4;
  line.numCornerVertices = 2;
  line.sortingOrder = sortingOrder;
  // Counts lines, not pieces: a rocking piece adds two.
  ++drawn_;
}

}  // namespace game
