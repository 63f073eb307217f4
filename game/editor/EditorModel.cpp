/*
 * Edits a level held as a piece list, a dog flag and a hint. An edit works out its final value
 * first, gives up if nothing would change, then calls Remember and only then writes, because
 * Remember copies the state as it stands. Undo and Redo trade whole copies of that state between
 * two stacks. Hit tests and rule checks turn pieces into rotated rectangles, PieceAt from the
 * resting size and Problems from the swept footprint. Save writes the form that Load reads back,
 * while Scene builds the playable level through the palette.
 */
#include "game/editor/EditorModel.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {
namespace {

using Corners = std::array<glm::vec2, 4>;

// The corners run counter-clockwise from the rectangle's own lower left. Inside relies on that
// direction, and Overlap on neighbours in the array sharing an edge. Centre 0, half (1, 0.5) and
// 90 degrees put the first corner at (0.5, -1).
Corners CornersOf(glm::vec2 centre, glm::vec2 half, float degrees) {
  const float r = glm::radians(degrees);
  const glm::vec2 ax{std::cos(r), std::sin(r)}, ay{-std::sin(r), std::cos(r)};
  return {centre - ax * half.x - ay * half.y, centre + ax * half.x - ay * half.y,
          centre + ax * half.x + ay * half.y, centre - ax * half.x + ay * half.y};
}

// Two rectangles overlap unless one of their four edge directions separates them. Touching
// (a glass standing on a plank) is no overlap.
bool Overlap(const Corners& a, const Corners& b) {
  // Shadows must overlap by more than this on every axis tested, so rounding in a rotated corner
  // does not turn contact into a collision.
  constexpr float kTouch = 0.01f;
  for (const Corners* c : {&a, &b}) {
    // Two edges per rectangle are enough, as the opposite sides are parallel and give the same
    // axes.
    for (int i = 0; i < 2; ++i) {
      const glm::vec2 edge = (*c)[i + 1] - (*c)[i];
      // Unit length makes the projections real distances, so kTouch means the same for long and
      // short edges.
      const glm::vec2 axis = glm::normalize(glm::vec2{-edge.y, edge.x});
      float minA = 1e9f, maxA = -1e9f, minB = 1e9f, maxB = -1e9f;
      for (const auto& p : a)
        minA = std::min(minA, glm::dot(p, axis)), maxA = std::max(maxA, glm::dot(p, axis));
      for (const auto& p : b)
        minB = std::min(minB, glm::dot(p, axis)), maxB = std::max(maxB, glm::dot(p, axis));
      if (maxA <= minB + kTouch || maxB <= minA + kTouch) return false;
    }
  }
  return true;
}

bool Inside(const Corners& c, glm::vec2 point) {
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 edge = c[(i + 1) % 4] - c[i];
    const glm::vec2 to = point - c[i];
    // A negative cross product puts the point to the right of a counter-clockwise edge, hence
    // outside. A point exactly on an edge gives 0 and counts as inside.
    if (edge.x * to.y - edge.y * to.x < 0) return false;
  }
  return true;
}

}  // namespace

// Call this just before a change that is certain to happen: it empties redo_, so calling it for an
// edit without effect would lose the redo steps and add an undo step that does nothing. Past
// kMaxUndo the oldest step goes.
void EditorModel::Remember() {
  undo_.push_back({pieces_, dogs_, hint_});
  if (undo_.size() > kMaxUndo) undo_.erase(undo_.begin());
  redo_.clear();
}

glm::vec2 EditorModel::Snapped(glm::vec2 p) const {
  if (!snap_) return p;
  // With a grid of 0.2, 1.27 becomes 6.35 steps, rounds to 6 and lands on 1.2.
  return glm::round(p / kGrid) * kGrid;
}

float EditorModel::SnappedAngle(float degrees) const {
  // fmod keeps the sign and leaves less than a full turn, so one correction is enough to reach the
  // half turn either way. 350 becomes -10, which snaps to -15.
  float d = std::fmod(degrees, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return snap_ ? std::round(d / kAngleStep) * kAngleStep : d;
}

glm::vec2 EditorModel::FootprintOf(const Placed& p) const {
  const auto* kind = palette_.Find(p.piece);
  if (!kind) return p.size;
  // The slide goes both ways from the resting place, so it counts twice.
  glm::vec2 box = p.size + 2.0f * kind->slide;
  if (kind->swing > 0) {
    // Turned up to `swing` either way about its centre: the box of every turn in between.
    const float r = glm::radians(kind->swing);
    // The larger extent wins on each axis; slide and swing are not added up. A 2 x 0.2 piece
    // swinging 30 degrees needs a height of 2 * 0.5 + 0.2 * 0.87, about 1.17.
    box = glm::max(box, glm::vec2{p.size.x, p.size.x * std::sin(r) + p.size.y * std::cos(r)});
  }
  return box;
}

std::optional<int> EditorModel::Place(const std::string& piece, glm::vec2 position) {
  const auto* kind = palette_.Find(piece);
  // Hint markers are kept in hint_, not among the pieces, so that role cannot be placed.
  if (!kind || kind->role == EditorPalette::Role::Hint || !std::isfinite(position.x) ||
      !std::isfinite(position.y))
    return std::nullopt;
  Remember();
  pieces_.push_back({piece, Snapped(position), 0, kind->size});
  // The new piece is last in the list, which also makes it the topmost for PieceAt.
  selected_ = static_cast<int>(pieces_.size()) - 1;
  return selected_;
}

glm::vec2 EditorModel::MovedTo(glm::vec2 position) const {
  // The limit is twice the half view, 10.8 by 19.2 from the centre, so a piece can be dragged off
  // the view and Problems reports it.
  return glm::clamp(Snapped(position), -kHalfView * 2.0f, kHalfView * 2.0f);
}

glm::vec2 EditorModel::SizedTo(const Placed& p, glm::vec2 size) const {
  const auto* kind = palette_.Find(p.piece);
  if (!kind || !kind->resizable) return p.size;
  return glm::clamp(snap_ ? glm::max(Snapped(size), kMinSize) : size, kMinSize, kMaxSize);
}

bool EditorModel::Transform(int index, glm::vec2 position, float degrees, glm::vec2 size) {
  // NaN never equals itself, so without this test it would pass as a change and be stored.
  if (!Valid(index) || !std::isfinite(position.x) || !std::isfinite(position.y) ||
      !std::isfinite(degrees) || !std::isfinite(size.x) || !std::isfinite(size.y))
    return false;
  Placed to = pieces_[index];
  to.position = MovedTo(position);
  to.rotation = SnappedAngle(degrees);
  to.size = SizedTo(to, size);
  // The comparison is made after snapping, so a drag that stays within one grid step leaves no
  // undo step.
  if (to == pieces_[index]) return false;
  Remember();
  pieces_[index] = to;
  return true;
}

bool EditorModel::Move(int index, glm::vec2 position) {
  if (!Valid(index) || !std::isfinite(position.x) || !std::isfinite(position.y)) return false;
  const glm::vec2 to = MovedTo(position);
  if (pieces_[index].position == to) return false;
  Remember();
  pieces_[index].position = to;
  return true;
}

bool EditorModel::Rotate(int index, float degrees) {
  if (!Valid(index) || !std::isfinite(degrees)) return false;
  const float to = SnappedAngle(degrees);
  if (pieces_[index].rotation == to) return false;
  Remember();
  pieces_[index].rotation = to;
  return true;
}

bool EditorModel::Resize(int index, glm::vec2 size) {
  if (!Valid(index) || !std::isfinite(size.x) || !std::isfinite(size.y)) return false;
  const auto* kind = palette_.Find(pieces_[index].piece);
  if (!kind || !kind->resizable) return false;
  const glm::vec2 to = SizedTo(pieces_[index], size);
  if (pieces_[index].size == to) return false;
  Remember();
  pieces_[index].size = to;
  return true;
}

bool EditorModel::Delete(int index) {
  if (!Valid(index)) return false;
  Remember();
  pieces_.erase(pieces_.begin() + index);
  // Later pieces move down by one index, so a kept selection could point at a different piece.
  selected_.reset();
  return true;
}

bool EditorModel::SetHint(const std::vector<glm::vec2>& stroke) {
  std::vector<glm::vec2> markers = EditorPalette::HintMarkers(stroke);
  for (auto& m : markers) m = glm::clamp(m, -kHalfView, kHalfView);
  // The markers are compared, not the raw stroke: a new stroke that yields the same markers is no
  // edit.
  if (markers == hint_) return false;
  Remember();
  hint_ = std::move(markers);
  return true;
}

void EditorModel::Restore(State state) {
  pieces_ = std::move(state.pieces);
  dogs_ = state.dogs;
  hint_ = std::move(state.hint);
  // The restored list may be shorter or ordered differently, so the old index means nothing in it.
  selected_.reset();
}

void EditorModel::SetDogLevel(bool dogs) {
  if (dogs == dogs_) return;
  Remember();
  dogs_ = dogs;
}

bool EditorModel::Undo() {
  if (undo_.empty()) return false;
  // The state is pushed directly, since Remember would clear the redo steps being built up here.
  redo_.push_back({pieces_, dogs_, hint_});
  State back = std::move(undo_.back());
  undo_.pop_back();
  Restore(std::move(back));
  return true;
}

bool EditorModel::Redo() {
  if (redo_.empty()) return false;
  // No trimming is needed: every redo step was taken from undo_, so the two stacks together stay
  // within kMaxUndo.
  undo_.push_back({pieces_, dogs_, hint_});
  State next = std::move(redo_.back());
  redo_.pop_back();
  Restore(std::move(next));
  return true;
}

std::optional<int> EditorModel::PieceAt(glm::vec2 point) const {
  // Zones lie under everything: a press on a piece inside a zone takes the piece.
  std::optional<int> zone;
  // Walking backwards meets the last placed piece first. The first zone hit is only kept in
  // reserve, and is returned if no other piece lies under the point.
  for (int i = static_cast<int>(pieces_.size()) - 1; i >= 0; --i) {
    const Placed& p = pieces_[i];
    if (!Inside(CornersOf(p.position, p.size * 0.5f, p.rotation), point)) continue;
    const auto* kind = palette_.Find(p.piece);
    if (kind && kind->role == EditorPalette::Role::Zone) {
      if (!zone) zone = i;
      continue;
    }
    return i;
  }
  return zone;
}

int EditorModel::DogCount() const {
  return static_cast<int>(std::count_if(pieces_.begin(), pieces_.end(), [&](const Placed& p) {
    const auto* kind = palette_.Find(p.piece);
    return kind && kind->role == EditorPalette::Role::Dog;
  }));
}

std::vector<EditorModel::Problem> EditorModel::Problems() const {
  std::vector<Problem> out;
  int taps = 0, glasses = 0, zones = 0;
  // Worked out for all pieces up front, as each one is compared with those before it.
  std::vector<Corners> corners;
  for (const Placed& p : pieces_)
    corners.push_back(CornersOf(p.position, FootprintOf(p) * 0.5f, p.rotation));
  for (int i = 0; i < static_cast<int>(pieces_.size()); ++i) {
    const auto* kind = palette_.Find(pieces_[i].piece);
    const auto role = kind ? kind->role : EditorPalette::Role::Plain;
    taps += role == EditorPalette::Role::Tap;
    glasses += role == EditorPalette::Role::Glass;
    zones += role == EditorPalette::Role::Zone;
    const Corners& c = corners[i];
    bool outside = false, underHud = false;
    for (const auto& p : c) {
      // The small slack lets a piece sit exactly on the view's edge despite rounding.
      outside =
          outside || std::fabs(p.x) > kHalfView.x + 1e-3f || std::fabs(p.y) > kHalfView.y + 1e-3f;
      // A corner counts above y 7.6 anywhere, or above y 3.6 when it is also right of x 3.7.
      underHud = underHud || p.y > kHudTop || (p.x > kHudButtons.x && p.y > kHudButtons.y);
    }
    // A zone may reach under the HUD: strokes start where the finger is, never under a button.
    if (role == EditorPalette::Role::Zone) underHud = false;
    // A piece gets one position message at most, and being outside the view comes first.
    if (outside)
      out.push_back({i, "outside the view"});
    else if (underHud)
      out.push_back({i, "under the buttons at the top: move it down"});
    if (role == EditorPalette::Role::Zone) continue;
    // Looking only at earlier pieces tests each pair once and blames the later one; the break
    // keeps it to one message however many it overlaps.
    for (int j = 0; j < i; ++j) {
      const auto* other = palette_.Find(pieces_[j].piece);
      if (other && other->role == EditorPalette::Role::Zone) continue;
      if (Overlap(c, corners[j])) {
        out.push_back({i, "inside another piece"});
        break;
      }
    }
  }
  if (dogs_) {
    if (DogCount() == 0) out.push_back({-1, "a dog level needs a dog"});
  } else {
    if (taps == 0) out.push_back({-1, "a water level needs a tap"});
    if (glasses == 0) out.push_back({-1, "a water level needs a glass"});
  }
  if (zones == 0) out.push_back({-1, "the level needs a zone to draw in"});
  return out;
}

nlohmann::json EditorModel::Scene() const {
  nlohmann::json objects = nlohmann::json::array();
  for (const Placed& p : pieces_)
    if (const auto* kind = palette_.Find(p.piece))
      objects.push_back(palette_.ObjectFor(*kind, p.position, p.rotation, p.size));
  return palette_.Level(dogs_, std::move(objects), hint_);
}

nlohmann::json EditorModel::Save() const {
  nlohmann::json list = nlohmann::json::array();
  for (const Placed& p : pieces_)
    list.push_back({{"piece", p.piece},
                    {"position", {p.position.x, p.position.y}},
                    {"rotation", p.rotation},
                    {"size", {p.size.x, p.size.y}}});
  nlohmann::json saved = {{"dogs", dogs_}, {"pieces", std::move(list)}};
  // An empty hint is left out, and Load takes a missing one as empty.
  if (!hint_.empty()) {
    saved["hint"] = nlohmann::json::array();
    for (const glm::vec2 p : hint_) saved["hint"].push_back({p.x, p.y});
  }
  return saved;
}

// Everything is read into locals and assigned at the end, so a refused file leaves the current
// level and its history untouched.
bool EditorModel::Load(const nlohmann::json& saved) {
  if (!saved.is_object() || !saved.contains("pieces") || !saved["pieces"].is_array()) return false;
  std::vector<Placed> read;
  // A missing key arrives here as null, fails the array test and so refuses the whole level.
  const auto vec = [](const nlohmann::json& j, glm::vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return std::isfinite(out.x) && std::isfinite(out.y) && std::fabs(out.x) < 100 &&
           std::fabs(out.y) < 100;
  };
  for (const auto& p : saved["pieces"]) {
    Placed placed;
    if (!p.is_object() || !p.contains("piece") || !p["piece"].is_string() ||
        !palette_.Find(p["piece"].get<std::string>()) ||
        !vec(p.value("position", nlohmann::json()), placed.position) ||
        !vec(p.value("size", nlohmann::json()), placed.size))
      return false;
    placed.piece = p["piece"].get<std::string>();
    const auto r = p.value("rotation", nlohmann::json(0));
    // Rotation is treated more leniently than position and size: a missing or unusable one becomes
    // 0.
    placed.rotation =
        r.is_number() && std::isfinite(r.get<float>()) ? std::fmod(r.get<float>(), 360.0f) : 0;
    placed.size = glm::clamp(placed.size, kMinSize, kMaxSize);
    read.push_back(placed);
  }
  std::vector<glm::vec2> hint;
  if (const auto h = saved.value("hint", nlohmann::json()); h.is_array()) {
    if (h.size() > EditorPalette::kMaxHintMarkers) return false;
    for (const auto& point : h) {
      glm::vec2 p;
      if (!vec(point, p)) return false;
      hint.push_back(glm::clamp(p, -kHalfView, kHalfView));
    }
    // A single marker makes no stroke, so it is dropped without refusing the level.
    if (hint.size() < 2) hint.clear();
  }
  const auto dogs = saved.value("dogs", nlohmann::json(false));
  pieces_ = std::move(read);
  hint_ = std::move(hint);
  dogs_ = dogs.is_boolean() && dogs.get<bool>();
  // The old steps belong to the level just replaced; undoing into them would bring its pieces
  // back.
  undo_.clear();
  redo_.clear();
  selected_.reset();
  return true;
}

}  // namespace game
