/*
 * Redraws a line through the object's children every frame and sends an optional guide along the
 * same points. Update gathers the marker positions once and gives them to the guide before the
 * Ends stage empties them, so the guide's path is whole in either stage. stage_ decides which
 * markers show, whether they pulse and whether the line has points. LateUpdate switches the guide
 * on or off from the level's state.
 */
#include "game/ui/HintLine.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameManager.h"

namespace game {
namespace {
// The two end markers, shown alone, pulse between 1.4 and 2 times their size.
constexpr float kEndsSize = 1.7f;
constexpr float kEndsPulse = 0.3f;
}  // namespace

void HintLine::Reflect(engine::TypeBuilder<HintLine>& t) {
  t.Field("line", &HintLine::line)
      .Field("showAtStart", &HintLine::showAtStart)
      .Field("guide", &HintLine::guide)
      .Field("guideSpeed", &HintLine::guideSpeed)
      .Field("guidePause", &HintLine::guidePause);
}

void HintLine::Update() {
  const engine::Transform& self = transform();
  std::vector<glm::vec3> points;
  for (int i = 0; i < self.childCount(); ++i) {
    const engine::Transform& child = self.GetChild(i);
    // The guide is a child as well; counted as a point, it would bend the line toward wherever it
    // stands.
    if (guide && &child.gameObject() == guide.get()) continue;
    points.push_back(child.position());
  }
  if (guide) MoveGuide(points);
  line = GetComponent<engine::LineRenderer>();
  // Runs before the null test, so markers are still shown, hidden and scaled without a line
  // renderer, at sorting order 0.
  ShowMarkers(line ? line->sortingOrder : 0);
  if (!line) return;
  if (stage_ == Stage::Ends) points.clear();
  line->SetPositionCount(static_cast<int>(points.size()));
  for (size_t i = 0; i < points.size(); ++i) line->SetPosition(static_cast<int>(i), points[i]);
}

void HintLine::LateUpdate() {
  if (!guide) return;
  if (!level_) level_ = engine().FindObjectOfType<GameManager>();
  // Once the player's first line is down the guide has done its work; while the player draws,
  // the drawing pencil is the only one.
  const bool drawn = level_ && level_->releases > 0;
  const bool drawing = level_ && level_->pencil && level_->pencil->activeSelf();
  const bool show = !drawn && !drawing;
  if (guide->activeSelf() != show) guide->SetActive(show);
}

void HintLine::ShowMarkers(int lineOrder) {
  std::vector<engine::GameObject*> markers;
  for (const auto& child : gameObject().children())
    if (!(guide && child.get() == guide.get())) markers.push_back(child.get());
  for (size_t i = 0; i < markers.size(); ++i) {
    engine::GameObject& marker = *markers[i];
    // Of five markers, 0 and 4 are the ends; a lone marker is both.
    const bool end = i == 0 || i + 1 == markers.size();
    const bool shown = stage_ == Stage::Whole || end;
    if (marker.activeSelf() != shown) marker.SetActive(shown);
    // Read before the scale is changed below, so the first value remembered has no pulse in it.
    const glm::vec3 base = BaseScale(marker);
    const float pulse = stage_ == Stage::Ends
                            ? kEndsSize + kEndsPulse * std::sin(engine().time().time * 6.0f)
                            : 1.0f;
    // In the Whole stage the pulse is 1, so this also puts the ends back to their own size.
    if (marker.transform().localScale() != base * pulse)
      marker.transform().SetLocalScale(base * pulse);
    // Same order as the player's lines: drawn later, a line covers the dots it passes.
    if (auto* dot = marker.GetComponent<engine::SpriteRenderer>()) dot->sortingOrder = lineOrder;
  }
}

glm::vec3 HintLine::BaseScale(engine::GameObject& marker) {
  for (const Dot& d : dots_)
    if (d.marker.get() == &marker) return d.scale;
  dots_.push_back({&marker, marker.transform().localScale()});
  return dots_.back().scale;
}

void HintLine::MoveGuide(const std::vector<glm::vec3>& points) {
  // A hidden guide keeps guideTravel_ and goes on from the same place when shown again.
  if (!guide->activeSelf() || points.empty()) return;

  float length = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
  const float speed = std::max(guideSpeed, 0.01f);
  // One round in seconds: a length of 5 at speed 2.5 with a pause of 0.6 gives 2.6.
  const float loop = length / speed + std::max(guidePause, 0.0f);
  guideTravel_ = loop > 0.0f ? std::fmod(guideTravel_ + engine().time().deltaTime, loop) : 0.0f;

  // guideTravel_ counts seconds; past the drawing time the distance stays at the full length,
  // which makes the pause.
  float along = std::min(guideTravel_ * speed, length);
  glm::vec3 at = points.front();
  for (size_t i = 1; i < points.size(); ++i) {
    const float piece = glm::distance(points[i - 1], points[i]);
    // With pieces of 3 and 4 and 5 to go, the first leaves 2, so the guide stands halfway along
    // the second.
    if (along <= piece) {
      // Two markers on one spot give a piece of length 0, which must not be divided by.
      at = piece > 0.0f ? points[i - 1] + (points[i] - points[i - 1]) * (along / piece) : points[i];
      break;
    }
    along -= piece;
    at = points[i];
  }
  guide->transform().SetPosition(at);
}

}  // namespace game
