#include "engine/render/LineMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr float kWeldSquared = LinePath::kWeldSquared;
// Mitres longer than twice the half width are cut short, so a hairpin does not spike.
constexpr float kMinMitreCos = 0.5f;
constexpr float kPi = 3.14159265358979f;
// How far a chord of a round end or bend may fall inside the true arc, in output pixels.
constexpr float kArcTolerance = 1.0f / 16.0f;
// Two lines folding back onto each other have no bend to speak of: the later one draws its
// whole cap.
constexpr float kFoldCos = 0.999f;

glm::vec2 Normal(const glm::vec2& d) { return {-d.y, d.x}; }
float Cross(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

// cos and sin of one slice of `angle` cut into `slices`; caps and dots from a table.
glm::vec2 SliceTurn(float angle, int slices) {
  static const std::array<glm::vec2, 257> kHalfTurn = [] {
    std::array<glm::vec2, 257> t{};
    for (size_t k = 1; k < t.size(); ++k) {
      const double a = 3.14159265358979323846 / static_cast<double>(k);
      t[k] = {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
    }
    return t;
  }();
  int halves = 0;
  if (std::abs(angle) == kPi)
    halves = slices;
  else if (std::abs(angle) == 2 * kPi && slices % 2 == 0)
    halves = slices / 2;
  if (halves > 0 && halves < static_cast<int>(kHalfTurn.size())) {
    const glm::vec2 cs = kHalfTurn[static_cast<size_t>(halves)];
    return {cs.x, angle > 0 ? cs.y : -cs.y};
  }
  // Bends turn by any angle: read the slice off a unit circle laid out once, between two of its
  // points. A slice of a bend is at most half a turn, and the chord between points 1/512 of a
  // half turn apart lies within 5e-6 of the circle: far below a pixel at any width drawn.
  constexpr int kSteps = 512;
  static const std::array<glm::vec2, kSteps + 2> kCircle = [] {
    std::array<glm::vec2, kSteps + 2> t{};
    for (size_t k = 0; k < t.size(); ++k) {
      const double a = 3.14159265358979323846 * static_cast<double>(k) / kSteps;
      t[k] = {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
    }
    return t;
  }();
  const float slice = std::abs(angle) / static_cast<float>(slices);
  const float at = std::min(slice * (kSteps / kPi), static_cast<float>(kSteps));
  const size_t i = static_cast<size_t>(at);
  const float f = at - static_cast<float>(i);
  const glm::vec2 cs = kCircle[i] + (kCircle[i + 1] - kCircle[i]) * f;
  return {cs.x, angle > 0 ? cs.y : -cs.y};
}

// The frame of the line around one of its points: every vertex there takes its colour from it,
// and its texture coordinates from where it lies across and along the line.
struct Spot {
  glm::vec2 centre, dir;
  float dist, hw;
  Color color;
};

class MeshWriter {
 public:
  // Builds a line in the scratch and copies it to the frame's list in one go: a trail per
  // drop adds up to thousands of small meshes a frame.
  MeshWriter(RenderContext& ctx, const LineStyle& style, float total)
      : list_(ctx.list),
        vbuf_(ctx.scratch.meshVertices),
        ibuf_(ctx.scratch.meshIndices),
        texture_(style.texture),
        textured_(style.texture >= 0),
        tile_(style.textureMode == LineTextureMode::Tile),
        total_(total),
        uvScale_(style.uvScale),
        uvOffset_(style.uvOffset),
        origin_(ctx.WorldToPixel(glm::vec2(0.0f))),
        ppu_(ctx.PixelsPerUnit()),
        base_(static_cast<uint32_t>(ctx.list.vertices.size())) {
    Expect(64, 64);
  }

  float ppu() const { return ppu_; }
  // Room for this many more vertices and triangles (more is made as needed).
  void Expect(size_t vertices, size_t triangles) {
    if (vn_ + vertices > vbuf_.size()) vbuf_.resize(std::max(vn_ + vertices, 2 * vbuf_.size()));
    if (in_ + 3 * triangles > ibuf_.size())
      ibuf_.resize(std::max(in_ + 3 * triangles, 2 * ibuf_.size()));
  }

  uint32_t Put(const Spot& s, const glm::vec2& offset) {
    if (vn_ == vbuf_.size()) Expect(1, 0);
    const glm::vec2 w = s.centre + offset;
    DrawVertex& v = vbuf_[vn_];
    v.position = {origin_.x + w.x * ppu_, origin_.y - w.y * ppu_};
    v.color = s.color;
    v.uv = glm::vec2(0.0f);
    if (textured_) {
      const float along = s.dist + glm::dot(offset, s.dir);
      v.uv = {tile_        ? along
              : total_ > 0 ? along / total_
                           : 0.0f,
              s.hw > 0 ? 0.5f - glm::dot(offset, Normal(s.dir)) / (2.0f * s.hw) : 0.5f};
      v.uv = v.uv * uvScale_ + uvOffset_;
    }
    return base_ + static_cast<uint32_t>(vn_++);
  }
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    if (in_ + 3 > ibuf_.size()) Expect(0, 1);
    uint32_t* t = ibuf_.data() + in_;
    t[0] = a;
    t[1] = b;
    t[2] = c;
    in_ += 3;
  }
  void Quad(uint32_t l0, uint32_t r0, uint32_t l1, uint32_t r1) {
    Triangle(l0, r0, r1);
    Triangle(l0, r1, l1);
  }
  // The arc from vertex a (at offset `from`) turning by `angle` in `slices` to vertex b, both
  // already written. Triangles fan out from `pivot`: the centre for a bend, or a itself for a
  // cap, whose chord a-b the line's body already shares.
  void Arc(const Spot& s, uint32_t a, const glm::vec2& from, float angle, int slices, uint32_t b,
           uint32_t pivot) {
    const glm::vec2 cs = SliceTurn(angle, slices);
    glm::vec2 spoke = from;
    // Slices along the pivot's own edges are empty: a cap fans from its first corner, and a
    // dot also ends on it.
    if (slices < 1) return;
    const size_t inner = static_cast<size_t>(slices - 1);
    Expect(inner, inner + 1);
    const uint32_t first = base_ + static_cast<uint32_t>(vn_);
    for (size_t k = 0; k < inner; ++k) {
      spoke = {spoke.x * cs.x - spoke.y * cs.y, spoke.x * cs.y + spoke.y * cs.x};
      Put(s, spoke);
    }
    uint32_t prev = a;
    for (size_t k = 0; k <= inner; ++k) {
      const uint32_t next = k < inner ? first + static_cast<uint32_t>(k) : b;
      if (prev != pivot && next != pivot) Triangle(pivot, prev, next);
      prev = next;
    }
  }
  // A half-disc beyond corners a (offset `from`) and b, turning the positive way.
  void Cap(const Spot& s, uint32_t a, const glm::vec2& from, uint32_t b, int caps) {
    Arc(s, a, from, kPi, ArcSlices(kPi, s.hw * ppu_, caps + 1), b, a);
  }
  // An end of the line: a cap, nothing (another line carries on), or the bend to that line.
  // `out` points away from the line; l and r are the corners at normal n and -n.
  void End(const Spot& s, const LineJoint& joint, const glm::vec2& out, const glm::vec2& n,
           uint32_t l, uint32_t r, int caps) {
    const glm::vec2 nl = n * s.hw, nr = -n * s.hw;
    // Turning the positive way from l passes through `out` exactly when out is -dir.
    const bool fromLeft = Cross(n, out) > 0;
    auto cap = [&] {
      if (fromLeft)
        Cap(s, l, nl, r, caps);
      else
        Cap(s, r, nr, l, caps);
    };
    if (!joint.joined) {
      if (caps > 0) cap();
      return;
    }
    if (!joint.drawsBend) return;
    const glm::vec2 otherOut = joint.otherStarts ? -joint.otherDir : joint.otherDir;
    if (glm::dot(out, otherOut) > kFoldCos) {
      cap();
      return;
    }
    // What lies beyond both square ends is the arc from the other line's corner on this side
    // round to this line's corner on the other's side. Drawn as the polygon through both
    // lines' end corners and that arc, all on the circle the caps were cut from: it holds both
    // lines' end edges whole, so the rasteriser leaves no seam along them, whatever the turn.
    // The other line's corners are written as that line writes them.
    // Near straight on the sides are told apart by which corners lie together, else by which
    // lie beyond the other line's end.
    const bool toLeft = glm::dot(n, otherOut) >= 0;
    const glm::vec2 to = toLeft ? nl : nr;
    const glm::vec2 on = Normal(joint.otherDir);
    const bool gentle = glm::dot(out, otherOut) < 0;
    const bool otherLeft = gentle ? glm::dot(on, to) >= 0 : glm::dot(on, out) >= 0;
    const glm::vec2 from = otherLeft ? on * s.hw : -on * s.hw;
    const glm::vec2 fromInner = otherLeft ? -on * s.hw : on * s.hw;
    const float angle = std::atan2(std::abs(Cross(from, to)), glm::dot(from, to));
    const float turn = Cross(from, to) >= 0 ? angle : -angle;
    const int limit = static_cast<int>(std::ceil(static_cast<float>(caps + 1) * angle / kPi));
    const int slices = ArcSlices(angle, s.hw * ppu_, limit);
    Bend(s, from, fromInner, turn, slices, toLeft ? l : r, toLeft ? r : l);
  }
  // The polygon of a bend: corners `from` and `inner` end the way in (as offsets), `to` and
  // `toInner` start the way out, and the arc turns from `from` to `to`.
  void Bend(const Spot& s, const glm::vec2& from, const glm::vec2& inner, float turn, int slices,
            uint32_t to, uint32_t toInner) {
    const uint32_t a = Put(s, from);
    const uint32_t i = Put(s, inner);
    Triangle(i, toInner, a);
    Arc(s, a, from, turn, slices, to, i);
  }
  void Flush() {
    if (in_ == 0) return;  // nothing drawn, nothing kept
    list_.vertices.insert(list_.vertices.end(), vbuf_.begin(),
                          vbuf_.begin() + static_cast<std::ptrdiff_t>(vn_));
    const size_t first = list_.indices.size();
    list_.indices.insert(list_.indices.end(), ibuf_.begin(),
                         ibuf_.begin() + static_cast<std::ptrdiff_t>(in_));
    list_.CommitTriangles(texture_, first);
  }

 private:
  DrawList& list_;
  std::vector<DrawVertex>& vbuf_;
  std::vector<uint32_t>& ibuf_;
  int texture_;
  bool textured_, tile_;
  float total_;
  glm::vec2 uvScale_, uvOffset_, origin_;
  float ppu_;
  uint32_t base_;  // the list's index of the first vertex written here
  size_t vn_ = 0, in_ = 0;
};

}  // namespace

int ArcSlices(float angle, float radiusPixels, int limit) {
  limit = std::max(limit, 1);
  if (!(angle > 0) || !(radiusPixels > kArcTolerance)) return 1;
  // A chord over slice t lies r (1 - cos(t / 2)) inside the arc, and acos(1 - x) >= sqrt(2x):
  // this slice is never coarser than the tolerance allows.
  const float slice = 2.0f * std::sqrt(2.0f * kArcTolerance / radiusPixels);
  const float needed = std::ceil(angle / slice);
  return needed >= static_cast<float>(limit) ? limit : std::max(1, static_cast<int>(needed));
}

bool FindLineEnds(const glm::vec2* points, size_t count, LineEnds& out) {
  if (count == 0) return false;
  glm::vec2 last = points[0], before = points[0], second = points[0];
  size_t kept = 1;
  for (size_t i = 1; i < count; ++i) {
    const glm::vec2 step = points[i] - last;
    if (glm::dot(step, step) <= kWeldSquared) continue;
    if (kept == 1) second = points[i];
    before = last;
    last = points[i];
    ++kept;
  }
  if (kept < 2) return false;
  out.start = points[0];
  out.startDir = glm::normalize(second - points[0]);
  out.end = last;
  out.endDir = glm::normalize(last - before);
  return true;
}

void AppendLineMesh(RenderContext& ctx, const glm::vec2* points, const float* widths,
                    const Color* colors, size_t count, const LineStyle& style) {
  LinePath& path = ctx.scratch.line;
  path.Clear(style.texture >= 0);
  for (size_t i = 0; i < count; ++i) path.Add(points[i], widths[i], colors[i]);
  AppendLineMesh(ctx, path, style);
}

void AppendLineMesh(RenderContext& ctx, const LinePath& path, const LineStyle& style) {
  const size_t n = path.size();
  if (n == 0) return;
  auto P = [&](size_t i) -> const glm::vec2& { return path.point(i); };
  auto W = [&](size_t i) { return path.width(i); };
  auto C = [&](size_t i) -> const Color& { return path.color(i); };
  auto dist = [&](size_t i) { return path.distance(i); };
  MeshWriter out(ctx, style, path.length());
  const int caps = std::clamp(style.capVertices, 0, kMaxArcVertices);
  const int corners = std::clamp(style.cornerVertices, 0, kMaxArcVertices);
  const float ppu = out.ppu();

  if (n == 1) {
    // A tap: a disc.
    if (caps == 0 || W(0) <= 0) return;
    const float hw = W(0) * 0.5f;
    const Spot s{P(0), {1, 0}, 0, hw, C(0)};
    const int slices = 2 * ArcSlices(kPi, hw * ppu, caps + 1);
    const glm::vec2 from(0, hw);
    const uint32_t first = out.Put(s, from);
    out.Arc(s, first, from, 2 * kPi, slices, first, first);
    out.Flush();
    return;
  }

  out.Expect(4 * n + 2 * static_cast<size_t>(caps) + 8, 4 * n + 2 * static_cast<size_t>(caps) + 8);
  auto dirOf = [&](size_t seg) { return glm::normalize(P(seg + 1) - P(seg)); };
  glm::vec2 dPrev = dirOf(0);
  glm::vec2 nPrev = Normal(dPrev);
  float hw = W(0) * 0.5f;
  const Spot s0{P(0), dPrev, dist(0), hw, C(0)};
  uint32_t l = out.Put(s0, nPrev * hw);
  uint32_t r = out.Put(s0, -nPrev * hw);
  out.End(s0, style.start, -dPrev, nPrev, l, r, caps);

  for (size_t i = 1; i < n; ++i) {
    hw = W(i) * 0.5f;
    const Spot back{P(i), dPrev, dist(i), hw, C(i)};
    if (i == n - 1) {
      const uint32_t l1 = out.Put(back, nPrev * hw);
      const uint32_t r1 = out.Put(back, -nPrev * hw);
      out.Quad(l, r, l1, r1);
      out.End(back, style.end, dPrev, nPrev, l1, r1, caps);
      break;
    }
    const glm::vec2 d = dirOf(i);
    const glm::vec2 nrm = Normal(d);
    const Spot ahead{P(i), d, dist(i), hw, C(i)};
    if (corners <= 0) {
      glm::vec2 m = nPrev + nrm;
      const float ml = glm::length(m);
      m = ml > 1e-4f ? m / ml : nrm;
      const float k = std::max(glm::dot(m, nrm), kMinMitreCos);
      const uint32_t l1 = out.Put(ahead, m * (hw / k));
      const uint32_t r1 = out.Put(ahead, -m * (hw / k));
      out.Quad(l, r, l1, r1);
      l = l1;
      r = r1;
    } else {
      // End this segment square, start the next square, and round the outside of the bend.
      const uint32_t l1 = out.Put(back, nPrev * hw);
      const uint32_t r1 = out.Put(back, -nPrev * hw);
      out.Quad(l, r, l1, r1);
      l = out.Put(ahead, nrm * hw);
      r = out.Put(ahead, -nrm * hw);
      const float turn = std::atan2(Cross(dPrev, d), glm::dot(dPrev, d));
      const glm::vec2 outer = turn > 0 ? -nPrev * hw : nPrev * hw;
      const glm::vec2 inner = turn > 0 ? nPrev * hw : -nPrev * hw;
      const int slices = ArcSlices(std::abs(turn), hw * ppu, corners + 1);
      out.Bend(ahead, outer, inner, turn, slices, turn > 0 ? r : l, turn > 0 ? l : r);
    }
    dPrev = d;
    nPrev = nrm;
  }
  out.Flush();
}

}  // namespace engine
