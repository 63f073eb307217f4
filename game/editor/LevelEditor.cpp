/*
 * Turns touches into edits of the level model and draws the scene again from that model. Press
 * picks one kind of drag by where the finger lands, Hold previews it on the drawn objects, and
 * Release makes the edit; two fingers go through BeginGesture, HoldGesture and EndGesture in the
 * same way. Rebuild replaces everything drawn and shows note_ once, so a note has to be set before
 * it. The model's pieces, shown_ and dragPiece_ share one index. If Start cannot load the palette,
 * model_ stays null, and Update and the button methods return at once.
 */
#include "game/editor/LevelEditor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Text.h"
#include "game/editor/EditorSession.h"
#include "game/objects/AxisWave.h"
#include "game/share/LevelLibrary.h"

namespace game {
namespace {

// A press nearer than this to a handle's centre takes the handle.
constexpr float kHandleReach = 0.45f;
// How far the rotate handle stands beyond the piece's upper edge, so that it stays clear of small
// pieces.
constexpr float kRotateArm = 0.8f;
constexpr engine::Color kSelected{0.16f, 0.55f, 0.95f, 1};
constexpr engine::Color kFault{0.9f, 0.18f, 0.18f, 1};
constexpr engine::Color kStrip{0.12f, 0.15f, 0.2f, 0.18f};
constexpr engine::Color kHint{0.18f, 0.23f, 0.29f, 0.6f};

// Turns counter-clockwise about the origin: (1, 0) by 90 degrees becomes (0, 1).
glm::vec2 Rotated(glm::vec2 v, float degrees) {
  const float r = glm::radians(degrees);
  return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

}  // namespace

void LevelEditor::Reflect(engine::TypeBuilder<LevelEditor>& t) {
  t.Field("Message", &LevelEditor::Message)
      .Method("Undo", &LevelEditor::Undo)
      .Method("Redo", &LevelEditor::Redo)
      .Method("DeleteSelected", &LevelEditor::DeleteSelected)
      .Method("ToggleSnap", &LevelEditor::ToggleSnap)
      .Method("ToggleDogs", &LevelEditor::ToggleDogs)
      .Method("SaveLevel", &LevelEditor::SaveLevel)
      .Method("TestPlay", &LevelEditor::TestPlay);
}

void LevelEditor::Start() {
  try {
    palette_ = std::make_unique<EditorPalette>(engine().config().contentDir);
  } catch (const engine::ContentError& e) {
    engine::Log::error(std::string("the editor has no palette: ") + e.what());
    return;
  }
  model_ = std::make_unique<EditorModel>(*palette_);
  // The session is looked up and not created: opening the editor without one is normal and starts
  // an empty level.
  auto* session = engine().FindObjectOfType<EditorSession>();
  // A copy goes before a saved layout, and TakeCopy hands it out once, so coming back from test
  // play takes the other branch.
  if (auto copy = session ? session->TakeCopy() : std::nullopt) {
    int leftOut = 0;
    model_->Load(palette_->LayoutOf(copy->scene, copy->dogs, leftOut));
    note_ = "A copy of " + copy->title;
    if (leftOut > 0)
      note_ += ": " + std::to_string(leftOut) + (leftOut == 1 ? " part" : " parts") +
               " the palette lacks left out";
  } else if (session && session->HasLayout()) {
    // Back from test play: the same layout, and whether it was won.
    model_->Load(session->saved);
    // The proof holds for an equal layout, so what Save gives after Load must equal what was
    // loaded, or a won level would be shown as not won.
    note_ = session->ProvenFor(model_->Save())
                ? "Won with " + std::to_string(session->stars) + " stars: proven, save it"
                : "Not won yet: test it again";
  }
  Rebuild();
}

glm::vec2 LevelEditor::World(glm::vec2 screen) {
  const engine::Camera* camera = engine::Camera::main(engine());
  // Without a camera the screen position is passed on unchanged.
  if (!camera) return screen;
  return glm::vec2(camera->ScreenToWorldPoint({screen.x, screen.y, 0}));
}

// The order matters: a press is handled first so that a gesture starting in the same frame knows
// its piece, and a running gesture returns before the one-finger drag can see the input.
void LevelEditor::Update() {
  if (!model_) return;
  const auto& input = engine().input();
  const glm::vec2 at = World(input.mousePosition());
  if (input.GetMouseButtonDown()) Press(at);
  // A gesture needs both fingers down. The test for Gestured below keeps a second one from
  // starting until the first finger has been lifted.
  const bool twoFingers = input.GetMouseButton() && input.SecondTouchHeld();
  if (twoFingers && !gesture_ && drag_ != Drag::Gestured)
    BeginGesture(at, World(input.secondTouchPosition()));
  if (gesture_) {
    if (twoFingers)
      HoldGesture(at, World(input.secondTouchPosition()));
    else
      EndGesture();
    return;
  }
  if (drag_ == Drag::Gestured) {
    // Without this wait, the finger left over from a gesture would go on as a drag.
    if (!input.GetMouseButton()) drag_ = Drag::None;  // the first finger, after the gesture
    return;
  }
  if (input.GetMouseButton() && drag_ != Drag::None) Hold(at);
  if (input.GetMouseButtonUp() && drag_ != Drag::None) Release(at);
  if (input.GetKeyDown(engine::Key::Delete)) DeleteSelected();
}

glm::vec2 LevelEditor::CellSize() const {
  const size_t count = palette_ ? palette_->pieces().size() : 1;
  // Divides rounding up, so that the rows have room for every piece: with 2 rows, 13 pieces would
  // take (13 + 1) / 2 = 7 columns.
  const size_t perRow = (count + kPaletteRows - 1) / kPaletteRows;
  return {2 * EditorModel::kHalfView.x / static_cast<float>(std::max<size_t>(perRow, 1)),
          (kPaletteTop + EditorModel::kHalfView.y) / kPaletteRows};
}

// Columns count from the view's left edge and rows downward from the strip's top. Empty where no
// piece has its cell, as in the unfilled end of the last row.
std::optional<int> LevelEditor::CellAt(glm::vec2 at) const {
  if (!palette_ || at.y >= kPaletteTop || at.y < -EditorModel::kHalfView.y) return std::nullopt;
  const glm::vec2 cell = CellSize();
  const int column = static_cast<int>(std::floor((at.x + EditorModel::kHalfView.x) / cell.x));
  const int row = static_cast<int>(std::floor((kPaletteTop - at.y) / cell.y));
  // The column count is recovered from the cell width; rounding to the nearest whole number guards
  // against a quotient just below it.
  const int perRow = static_cast<int>(std::lround(2 * EditorModel::kHalfView.x / cell.x));
  const int index = row * perRow + column;
  // The column is checked by itself, since one past the right edge would otherwise give the index
  // of the next row's first piece.
  if (column < 0 || column >= perRow || row < 0 || row >= kPaletteRows ||
      index >= static_cast<int>(palette_->pieces().size()))
    return std::nullopt;
  return index;
}

// The reverse of CellAt, so an icon stands where its cell answers. With 7 to a row, index 9 is
// column 2 of row 1, both counted from 0.
glm::vec2 LevelEditor::CellCentre(int index) const {
  const glm::vec2 cell = CellSize();
  const int perRow = static_cast<int>(std::lround(2 * EditorModel::kHalfView.x / cell.x));
  return {-EditorModel::kHalfView.x + cell.x * (static_cast<float>(index % perRow) + 0.5f),
          kPaletteTop - cell.y * (static_cast<float>(index / perRow) + 0.5f)};
}

// The corner at half the size, turned with the piece: an unturned 2 by 1 piece at the origin has
// it at (1, 0.5).
glm::vec2 LevelEditor::ResizeHandle(const EditorModel::Placed& p) const {
  return p.position + Rotated(p.size * 0.5f, p.rotation);
}
// Straight above the piece in its own frame: for the same 2 by 1 piece, at (0, 0.5 + 0.8) = (0,
// 1.3).
glm::vec2 LevelEditor::RotateHandle(const EditorModel::Placed& p) const {
  return p.position + Rotated({0, p.size.y * 0.5f + kRotateArm}, p.rotation);
}

void LevelEditor::Press(glm::vec2 at) {
  drag_ = Drag::None;
  // Kept from before this press changes the selection: a first finger that lands beside the piece
  // deselects it, and BeginGesture still has to find it.
  pressSelected_ = model_->selected();
  if (at.y > kButtonsBottom) return;  // the buttons' strip
  const auto& pieces = palette_->pieces();
  if (at.y < kPaletteTop) {
    const auto cell = CellAt(at);
    if (!cell) return;
    const auto& kind = pieces[static_cast<size_t>(*cell)];
    // A second press on the cell takes the request back.
    if (kind.role == EditorPalette::Role::Hint) {
      // The hint is drawn, not placed: the next stroke over the level becomes it.
      hintNext_ = !hintNext_;
      note_ = hintNext_ ? "Draw the hint over the level: a tap clears it" : "No hint drawn";
      Rebuild();
      return;
    }
    hintNext_ = false;
    drag_ = Drag::Place;
    dragKind_ = kind.id;
    return;
  }
  if (hintNext_) {
    hintNext_ = false;
    drag_ = Drag::Hint;
    hintStroke_ = {at};
    return;
  }
  // The selected piece's handles are tried before the pieces, so a handle lying over another piece
  // still works. Where both handles are in reach, resizing goes first.
  if (const auto sel = model_->selected()) {
    const auto& p = model_->pieces()[static_cast<size_t>(*sel)];
    const auto* kind = palette_->Find(p.piece);
    if (kind && kind->resizable && glm::distance(at, ResizeHandle(p)) < kHandleReach) {
      drag_ = Drag::Resize;
      dragPiece_ = *sel;
      return;
    }
    if (glm::distance(at, RotateHandle(p)) < kHandleReach) {
      drag_ = Drag::Rotate;
      dragPiece_ = *sel;
      return;
    }
  }
  // A press on empty ground passes an empty hit on to Select, which drops the selection.
  const auto hit = model_->PieceAt(at);
  model_->Select(hit);
  if (hit) {
    drag_ = Drag::Move;
    dragPiece_ = *hit;
    // Keeps the finger's offset, so the piece does not jump to centre itself under it: one at (2,
    // 1) pressed at (2.3, 1.2) gives (0.3, 0.2), which Hold and Release subtract again.
    grab_ = at - model_->pieces()[static_cast<size_t>(*hit)].position;
  }
  Rebuild();
}

// Previews hint, place and move drags; a resize or a rotation shows its result on release.
void LevelEditor::Hold(glm::vec2 at) {
  // The piece follows the finger; the edit is made once, on release, so one drag is one undo.
  if (drag_ == Drag::Hint) {
    // Points closer than 0.1 to the last one are skipped and the stroke stops growing at 2000,
    // which bounds the line that is set again on every call.
    if (glm::distance(at, hintStroke_.back()) >= 0.1f && hintStroke_.size() < 2000)
      hintStroke_.push_back(at);
    // The line is made on the first call of a stroke and belongs to the overlay, so the next
    // Rebuild takes it away.
    if (!hintLine_ && overlay_) {
      auto& line =
          engine().CreateObject("HintStroke", overlay_.get()).AddComponent<engine::LineRenderer>();
      line.SetWidth(0.06f, 0.06f);
      line.SetColors(kHint, kHint);
      line.sortingOrder = 50;
      hintLine_ = &line;
    }
    if (hintLine_) {
      std::vector<glm::vec3> points;
      for (const glm::vec2 p : hintStroke_) points.push_back({p, 0});
      hintLine_->SetPositions(points);
    }
  } else if (drag_ == Drag::Place) {
    const auto* kind = palette_->Find(dragKind_);
    // The ghost is built once from the palette and then moved along; it is not in the model, and
    // Release destroys it whether or not a piece is placed.
    if (ghost_)
      ghost_->transform().SetPosition({at, 0});
    else if (kind && overlay_)
      ghost_ = &Show(*kind, at, 0, kind->size, *overlay_);
  } else if (drag_ == Drag::Move && dragPiece_ >= 0 &&
             dragPiece_ < static_cast<int>(shown_.size()) && shown_[dragPiece_]) {
    shown_[dragPiece_]->transform().SetPosition({at - grab_, 0});
  }
}

void LevelEditor::BeginGesture(glm::vec2 a, glm::vec2 b) {
  // The piece the first finger took, or the one selected before it came down.
  const int piece = drag_ == Drag::Move ? dragPiece_ : pressSelected_.value_or(-1);
  if (ghost_) engine().Destroy(*ghost_);
  ghost_ = nullptr;
  hintStroke_.clear();
  drag_ = Drag::Gestured;  // what the first finger was doing is over
  // Fingers almost on one point are refused as well, since Gestured divides by the distance they
  // started with.
  if (piece < 0 || piece >= static_cast<int>(model_->pieces().size()) ||
      glm::distance(a, b) < 1e-3f) {
    Rebuild();
    return;
  }
  // Start and current positions begin equal, and the piece is stored as it was, so every later
  // state is worked out from the same beginning.
  gesture_ = Gesture{piece, a, b, a, b, model_->pieces()[static_cast<size_t>(piece)]};
  model_->Select(piece);
}

// Works from the stored start and not from the last frame, so rounding does not add up. The piece
// moves with the fingers' midpoint, turns with the line between them and, if resizable, grows with
// their distance. Fingers going from (0, 0), (2, 0) to (0, 0), (0, 4) shift it by (-1, 2), turn it
// 90 degrees and double its size.
EditorModel::Placed LevelEditor::Gestured() const {
  EditorModel::Placed p = gesture_->from;
  const glm::vec2 d0 = gesture_->b0 - gesture_->a0, d = gesture_->b - gesture_->a;
  p.position += (gesture_->a + gesture_->b) * 0.5f - (gesture_->a0 + gesture_->b0) * 0.5f;
  p.rotation += glm::degrees(std::atan2(d.y, d.x) - std::atan2(d0.y, d0.x));
  const auto* kind = palette_->Find(p.piece);
  if (kind && kind->resizable) p.size *= glm::length(d) / glm::length(d0);
  return p;
}

void LevelEditor::HoldGesture(glm::vec2 a, glm::vec2 b) {
  gesture_->a = a;
  gesture_->b = b;
  const int i = gesture_->piece;
  if (i >= static_cast<int>(shown_.size()) || !shown_[static_cast<size_t>(i)]) return;
  const EditorModel::Placed p = Gestured();
  auto& t = shown_[static_cast<size_t>(i)]->transform();
  t.SetPosition({p.position, 0});
  t.SetEulerAngles({0, 0, p.rotation});
  // Gestured scales both sides by one factor, so the width alone gives the scale for the drawn
  // object; a piece of fixed size gets 1.
  const float spread = p.size.x / std::max(gesture_->from.size.x, 1e-3f);
  t.SetLocalScale({spread, spread, 1});
}

void LevelEditor::EndGesture() {
  // The result is taken before the reset, because Gestured reads gesture_.
  const EditorModel::Placed p = Gestured();
  const int piece = gesture_->piece;
  gesture_.reset();
  // Position, rotation and size go to the model in one call, from the last positions held while
  // both fingers were down.
  model_->Transform(piece, p.position, p.rotation, p.size);
  model_->Select(piece);
  Rebuild();
}

void LevelEditor::Release(glm::vec2 at) {
  Drag drag = drag_;
  drag_ = Drag::None;
  // The list can get shorter during a drag, as when the Delete key is pressed, so the index is
  // checked again. Placing and hint drawing use no index and go ahead.
  const bool onPiece = dragPiece_ >= 0 && dragPiece_ < static_cast<int>(model_->pieces().size());
  if (!onPiece && drag != Drag::Place && drag != Drag::Hint) drag = Drag::None;
  if (ghost_) engine().Destroy(*ghost_);
  ghost_ = nullptr;
  switch (drag) {
    case Drag::Hint:
      // The end point is added even if it is nearer than Hold's 0.1. A tap thus sends two points,
      // and the note goes by what the model made of them.
      hintStroke_.push_back(at);
      model_->SetHint(hintStroke_);
      hintStroke_.clear();
      note_ = model_->hint().empty() ? "Hint cleared" : "Hint drawn";
      break;
    case Drag::Place:
      // Letting go over the palette strip cancels the placing.
      if (at.y >= kPaletteTop) model_->Place(dragKind_, at);
      break;
    case Drag::Move:
      model_->Move(dragPiece_, at - grab_);
      model_->Select(dragPiece_);
      break;
    case Drag::Resize: {
      const auto& p = model_->pieces()[static_cast<size_t>(dragPiece_)];
      // The finger is turned back into the piece's own frame. The distance from the centre is half
      // a side, hence the doubling: (1.5, -1) gives 3 by 2, and the sign does not matter.
      const glm::vec2 local = Rotated(at - p.position, -p.rotation);
      model_->Resize(dragPiece_, glm::abs(local) * 2.0f);
      model_->Select(dragPiece_);
      break;
    }
    case Drag::Rotate: {
      const auto& p = model_->pieces()[static_cast<size_t>(dragPiece_)];
      const glm::vec2 d = at - p.position;
      // The handle stands above the piece, at 90 degrees, which is taken off: a finger straight
      // above gives 0, one straight to the right gives -90.
      model_->Rotate(dragPiece_, glm::degrees(std::atan2(d.y, d.x)) - 90.0f);
      model_->Select(dragPiece_);
      break;
    }
    case Drag::None:
    case Drag::Gestured:
      break;
  }
  Rebuild();
}

// Draws pieces through ObjectFor, the palette's own builder of scene entries, so pieces, icons and
// the ghost all come from the same template.
engine::GameObject& LevelEditor::Show(const EditorPalette::Piece& piece, glm::vec2 at,
                                      float rotation, glm::vec2 size, engine::GameObject& parent) {
  engine::GameObject& shown = engine().InstantiateJson(
      palette_->ObjectFor(piece, at, rotation, size), "the editor's palette", &parent);
  // Nothing falls or pours while it is being built.
  for (auto* body : shown.GetComponentsInChildren<engine::Rigidbody2D>(true))
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
  // Moving pieces stand at their start: they move in test play.
  for (auto* wave : shown.GetComponentsInChildren<AxisWave>(true)) wave->SetEnabled(false);
  return shown;
}

void LevelEditor::Outline(engine::GameObject& parent, glm::vec2 centre, glm::vec2 size,
                          float rotation, const engine::Color& color, float width) {
  auto& line = engine().CreateObject("Outline", &parent).AddComponent<engine::LineRenderer>();
  const glm::vec2 h = size * 0.5f;
  std::vector<glm::vec3> points;
  // The first corner comes again at the end to close the line.
  for (const glm::vec2 c : {glm::vec2{-h.x, -h.y}, glm::vec2{h.x, -h.y}, glm::vec2{h.x, h.y},
                            glm::vec2{-h.x, h.y}, glm::vec2{-h.x, -h.y}})
    points.push_back({centre + Rotated(c, rotation), 0});
  line.SetPositions(points);
  line.SetWidth(width, width);
  line.SetColors(color, color);
  line.numCornerVertices = 2;
  line.sortingOrder = 50;
}

void LevelEditor::Say(const std::string& text) {
  if (Message) Message->text = text;
}

// Draws everything anew from the model, which spares each edit from patching the objects it
// touched. The level and the overlay are two roots, and both are replaced.
void LevelEditor::Rebuild() {
  if (!model_) return;
  if (level_) engine().Destroy(*level_);
  if (overlay_) engine().Destroy(*overlay_);
  engine::GameObject& level = engine().CreateObject("EditedLevel");
  engine::GameObject& overlay = engine().CreateObject("EditorOverlay");
  level_ = &level;
  overlay_ = &overlay;
  shown_.clear();
  const auto& pieces = model_->pieces();
  for (const auto& p : pieces) {
    const auto* kind = palette_->Find(p.piece);
    // A piece the palette does not know gets an empty handle, which keeps shown_ in step with the
    // model's indices.
    shown_.push_back(kind ? engine::Handle<engine::GameObject>(
                                &Show(*kind, p.position, p.rotation, p.size, level))
                          : engine::Handle<engine::GameObject>());
  }

  // The palette strip: each piece drawn small in its cell.
  const auto& kinds = palette_->pieces();
  const glm::vec2 cell = CellSize();
  // The strip reaches from the lower edge of the view up to kPaletteTop, so its centre is halfway
  // between the two.
  Outline(overlay, {0, (kPaletteTop - EditorModel::kHalfView.y) / 2},
          {2 * EditorModel::kHalfView.x, EditorModel::kHalfView.y + kPaletteTop}, 0, kStrip, 0.06f);
  for (size_t i = 0; i < kinds.size(); ++i) {
    const glm::vec2 centre = CellCentre(static_cast<int>(i));
    // Fits the icon into 80 percent of the cell and never enlarges it. In a cell 1 by 1.2, a 4 by
    // 1 piece gets min(1, 0.8 / 4, 0.96 / 1) = 0.2.
    const float fit =
        std::min({1.0f, cell.x * 0.8f / kinds[i].size.x, cell.y * 0.8f / kinds[i].size.y});
    // A piece that resizes is drawn at the icon's size (its lines keep their width); the others
    // are scaled down.
    if (kinds[i].resizable) {
      Show(kinds[i], centre, 0, kinds[i].size * fit, overlay);
    } else {
      auto& icon = Show(kinds[i], centre, 0, kinds[i].size, overlay);
      icon.transform().SetLocalScale({fit, fit, 1});
    }
    if (kinds[i].role == EditorPalette::Role::Hint && hintNext_)
      Outline(overlay, centre, cell * 0.9f, 0, kSelected, 0.06f);
    // A moving piece's cell shows how it moves: arrows along its slide, an arc for its swing.
    if (kinds[i].slide != glm::vec2(0) || kinds[i].swing > 0) {
      std::vector<glm::vec3> path;
      const float r = cell.x * 0.32f, y = centre.y - cell.y * 0.28f;
      if (kinds[i].swing > 0) {
        // Seven points from 45 to 135 degrees in steps of 15; taking r off again puts the top of
        // the arc at y. A piece that both slides and swings gets the arc alone.
        for (int k = -3; k <= 3; ++k) {
          const float a = glm::radians(90.0f + 15.0f * static_cast<float>(k));
          path.push_back({centre.x + r * std::cos(a), y + r * std::sin(a) - r, 0});
        }
      } else {
        const glm::vec3 left{centre.x - r, y, 0}, right{centre.x + r, y, 0};
        const glm::vec3 tip{0.1f, 0.07f, 0};
        // One unbroken line draws both arrowheads, so it runs back through each end between the
        // strokes of the head.
        path = {left + glm::vec3(tip.x, tip.y, 0),
                left,
                left + glm::vec3(tip.x, -tip.y, 0),
                left,
                right,
                right - glm::vec3(tip.x, tip.y, 0),
                right,
                right - glm::vec3(tip.x, -tip.y, 0)};
      }
      auto& motion = engine().CreateObject("Motion", &overlay).AddComponent<engine::LineRenderer>();
      motion.SetPositions(path);
      motion.SetWidth(0.04f, 0.04f);
      motion.SetColors(kHint, kHint);
      motion.sortingOrder = 50;
    }
  }

  // The level's hint, as the markers' line.
  hintLine_ = nullptr;
  if (const auto& hint = model_->hint(); hint.size() >= 2) {
    auto& line = engine().CreateObject("Hint", &overlay).AddComponent<engine::LineRenderer>();
    std::vector<glm::vec3> points;
    for (const glm::vec2 p : hint) points.push_back({p, 0});
    line.SetPositions(points);
    line.SetWidth(0.06f, 0.06f);
    line.SetColors(kHint, kHint);
    line.numCornerVertices = 2;
    line.sortingOrder = 49;
  }

  // The selection with its handles, and every piece at fault.
  const auto problems = model_->Problems();
  for (const auto& problem : problems)
    if (problem.piece >= 0) {
      const auto& p = pieces[static_cast<size_t>(problem.piece)];
      Outline(overlay, p.position, p.size, p.rotation, kFault, 0.08f);
    }
  if (const auto sel = model_->selected(); sel && *sel < static_cast<int>(pieces.size())) {
    const auto& p = pieces[static_cast<size_t>(*sel)];
    // Drawn slightly larger than the piece, so a fault outline on the same piece remains visible.
    Outline(overlay, p.position, p.size + glm::vec2(0.1f), p.rotation, kSelected, 0.05f);
    // Turned by 45 degrees into a diamond, to tell it from the square resize handle; both stand at
    // the points Press tests.
    Outline(overlay, RotateHandle(p), {0.3f, 0.3f}, p.rotation + 45, kSelected, 0.12f);
    const auto* kind = palette_->Find(p.piece);
    if (kind && kind->resizable)
      Outline(overlay, ResizeHandle(p), {0.3f, 0.3f}, p.rotation, kSelected, 0.12f);
  }

  // The message: what the selected piece breaks first, else the level's first problem.
  std::string text = note_;
  // Cleared once taken, so the next Rebuild goes back to the level's problems.
  note_.clear();
  if (text.empty()) {
    const EditorModel::Problem* shown = nullptr;
    for (const auto& problem : problems)
      if (model_->selected() && problem.piece == *model_->selected()) shown = &problem;
    if (!shown && !problems.empty()) shown = &problems.front();
    if (shown && shown->piece >= 0) {
      const auto* kind = palette_->Find(pieces[static_cast<size_t>(shown->piece)].piece);
      text = (kind ? kind->label : std::string("Piece")) + ": " + shown->message;
    } else if (shown) {
      text = shown->message;
      // Such a message has no label in front of it, so it gets a capital letter of its own.
      text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    } else {
      text = "Ready: save it to My levels";
    }
  }
  Say(text);
}

void LevelEditor::Undo() {
  // Redraws when the model reports a change; with nothing to undo, the scene and its message stay.
  if (model_ && model_->Undo()) Rebuild();
}
void LevelEditor::Redo() {
  if (model_ && model_->Redo()) Rebuild();
}
void LevelEditor::DeleteSelected() {
  if (model_ && model_->selected() && model_->Delete(*model_->selected())) Rebuild();
}
void LevelEditor::ToggleSnap() {
  if (!model_) return;
  model_->SetSnap(!model_->snap());
  note_ = model_->snap() ? "Grid on" : "Grid off";
  Rebuild();
}
void LevelEditor::ToggleDogs() {
  if (!model_) return;
  model_->SetDogLevel(!model_->dogLevel());
  note_ = model_->dogLevel() ? "Dog level" : "Water level";
  Rebuild();
}

void LevelEditor::TestPlay() {
  if (!model_) return;
  // A level with problems is not played; the first one is named and the editor stays open.
  if (const auto problems = model_->Problems(); !problems.empty()) {
    note_ = "Fix this first: " + problems.front().message;
    Rebuild();
    return;
  }
  // The layout goes along with the scene, so the session can tell later whether a proof belongs to
  // it.
  EditorSession::Of(engine()).BeginTest(model_->Save(), model_->Scene(), model_->DogCount());
}

void LevelEditor::SaveLevel() {
  if (!model_) return;
  SharedLevel level;
  level.scene = model_->Scene();
  level.scene["editor"] = model_->Save();  // for opening it in the editor again
  level.dogs = model_->DogCount();
  const auto* session = engine().FindObjectOfType<EditorSession>();
  // A win counts for the layout exactly as it was tested; after a later edit the level is saved as
  // not proven and without strokes.
  const bool proven = session && session->ProvenFor(model_->Save());
  if (proven) level.proof = session->proof;
  std::string error;
  const auto id = LevelLibrary(engine().config().dataDir)
                      .Add(level, session ? session->title : "My level", proven, error);
  if (!id)
    note_ = error;
  else
    note_ = proven ? "Saved to My levels as " + *id + ", proven"
                   : "Saved as " + *id + ", not proven yet";
  Rebuild();
}

}  // namespace game
