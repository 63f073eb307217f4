#include "engine/render/LineMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Points this close are one point: a finger resting still adds the same position again.
constexpr float kWeldDistance = 1e-5f;
// Mitres longer than twice the half width are cut short, so a hairpin does not spike.
constexpr float kMinMitreCos = 0.5f;
constexpr float kPi = 3.14159265358979f;

glm::vec2 Normal(const glm::vec2& d) { return {-d.y, d.x}; }

// What the vertices around one point of a line share. Copied into locals, so that writing
// vertices does not make the compiler load all of it again after every store.
struct Spot {
  glm::vec2 centre, dir, normal;
  float dist, hw;
  Color color;
  bool tile;
  float total;
  glm::vec2 uvScale, uvOffset, origin;
  float ppu;

  // The vertex at centre + offset: its texture coordinates follow from where it lies in the
  // frame of the line at centre (running along dir, hw wide on each side).
  DrawVertex Make(const glm::vec2& offset) const {
    const float along = dist + glm::dot(offset, dir);
    glm::vec2 uv(tile ? along : total > 0 ? along / total : 0.0f,
                 hw > 0 ? 0.5f - glm::dot(offset, normal) / (2.0f * hw) : 0.5f);
    uv = uv * uvScale + uvOffset;
    const glm::vec2 w = centre + offset;
    return {{origin.x + w.x * ppu, origin.y - w.y * ppu}, color, uv};
  }
};

// Room for `size` elements, growing geometrically so that many small fans stay linear.
template <class T>
void Reserve(std::vector<T>& v, size_t size) {
  if (size > v.capacity()) v.reserve(std::max(size, 2 * v.capacity()));
}

class MeshWriter {
 public:
  // Writes straight into the frame's list: a trail per drop adds up to thousands a frame.
  MeshWriter(RenderContext& ctx, const LineStyle& style, float total)
      : ctx_(ctx), style_(style), total_(total), verts_(ctx.list.vertices),
        idx_(ctx.list.indices), firstVertex_(verts_.size()), firstIndex_(idx_.size()) {}

  Spot At(const glm::vec2& centre, const glm::vec2& dir, float dist, float hw,
          const Color& color) const {
    return {centre,
            dir,
            Normal(dir),
            dist,
            hw,
            color,
            style_.textureMode == LineTextureMode::Tile,
            total_,
            style_.uvScale,
            style_.uvOffset,
            ctx_.WorldToPixel(glm::vec2(0.0f)),
            ctx_.PixelsPerUnit()};
  }
  uint32_t Push(const DrawVertex& v) {
    verts_.push_back(v);
    return static_cast<uint32_t>(verts_.size() - 1);
  }
  uint32_t Vertex(const glm::vec2& centre, const glm::vec2& offset, const glm::vec2& dir,
                  float dist, float hw, const Color& color) {
    return Push(At(centre, dir, dist, hw, color).Make(offset));
  }
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    idx_.push_back(a);
    idx_.push_back(b);
    idx_.push_back(c);
  }
  void Quad(uint32_t l0, uint32_t r0, uint32_t l1, uint32_t r1) {
    Triangle(l0, r0, r1);
    Triangle(l0, r1, l1);
  }
  // A fan around centre from offset `from`, turning by `angle` in `steps` + 1 slices. Round
  // caps make two of these per trail and line piece each frame.
  void Fan(const glm::vec2& centre, const glm::vec2& from, float angle, int steps,
           const glm::vec2& dir, float dist, float hw, const Color& color) {
    const Spot spot = At(centre, dir, dist, hw, color);
    const uint32_t c = Push(spot.Make({0, 0}));
    uint32_t prev = Push(spot.Make(from));
    const int slices = steps + 1;
    // One slice's turn, applied again and again.
    const float slice = angle / static_cast<float>(slices);
    const float cs = std::cos(slice), sn = std::sin(slice);
    const size_t v0 = verts_.size();
    Reserve(verts_, v0 + static_cast<size_t>(slices));
    const size_t i0 = idx_.size();
    idx_.resize(i0 + 3 * static_cast<size_t>(slices));
    uint32_t* tri = idx_.data() + i0;
    glm::vec2 spoke = from;
    for (int k = 0; k < slices; ++k) {
      spoke = {spoke.x * cs - spoke.y * sn, spoke.x * sn + spoke.y * cs};
      verts_.push_back(spot.Make(spoke));
      const auto next = static_cast<uint32_t>(v0 + static_cast<size_t>(k));
      tri[0] = c;
      tri[1] = prev;
      tri[2] = next;
      tri += 3;
      prev = next;
    }
  }
  void Flush() {
    ctx_.list.CommitTriangles(style_.texture, firstIndex_);
    if (idx_.size() == firstIndex_) verts_.resize(firstVertex_);  // nothing drawn, nothing kept
  }

 private:
  RenderContext& ctx_;
  const LineStyle& style_;
  float total_;
  std::vector<DrawVertex>& verts_;
  std::vector<uint32_t>& idx_;
  size_t firstVertex_, firstIndex_;
};

}  // namespace

void AppendLineMesh(RenderContext& ctx, const glm::vec2* points, const float* widths,
                    const Color* colors, size_t count, const LineStyle& style) {
  auto& P = ctx.scratch.linePoints;
  auto& W = ctx.scratch.lineWidths;
  auto& C = ctx.scratch.lineColors;
  auto& D = ctx.scratch.lineDistances;
  P.clear();
  W.clear();
  C.clear();
  D.clear();
  for (size_t i = 0; i < count; ++i) {
    if (!P.empty()) {
      const float step = glm::length(points[i] - P.back());
      if (step <= kWeldDistance) continue;
      D.push_back(D.back() + step);
    } else {
      D.push_back(0);
    }
    P.push_back(points[i]);
    W.push_back(std::max(widths[i], 0.0f));
    C.push_back(colors[i]);
  }
  const size_t n = P.size();
  if (n == 0) return;
  MeshWriter out(ctx, style, D.back());
  const int caps = std::clamp(style.capVertices, 0, kMaxArcVertices);
  const int corners = std::clamp(style.cornerVertices, 0, kMaxArcVertices);

  if (n == 1) {
    // A tap: two half-discs make a dot.
    if (caps == 0 || W[0] <= 0) return;
    const float hw = W[0] * 0.5f;
    const glm::vec2 dir(1, 0);
    out.Fan(P[0], Normal(dir) * hw, 2 * kPi, 2 * caps + 1, dir, 0, hw, C[0]);
    out.Flush();
    return;
  }

  auto dirOf = [&](size_t seg) { return glm::normalize(P[seg + 1] - P[seg]); };
  glm::vec2 dPrev = dirOf(0);
  float hw = W[0] * 0.5f;
  glm::vec2 nPrev = Normal(dPrev);
  uint32_t l = out.Vertex(P[0], nPrev * hw, dPrev, D[0], hw, C[0]);
  uint32_t r = out.Vertex(P[0], -nPrev * hw, dPrev, D[0], hw, C[0]);
  if (caps > 0) out.Fan(P[0], nPrev * hw, kPi, caps, dPrev, D[0], hw, C[0]);

  for (size_t i = 1; i < n; ++i) {
    hw = W[i] * 0.5f;
    if (i == n - 1) {
      const uint32_t l1 = out.Vertex(P[i], nPrev * hw, dPrev, D[i], hw, C[i]);
      const uint32_t r1 = out.Vertex(P[i], -nPrev * hw, dPrev, D[i], hw, C[i]);
      out.Quad(l, r, l1, r1);
      if (caps > 0) out.Fan(P[i], -nPrev * hw, kPi, caps, dPrev, D[i], hw, C[i]);
      break;
    }
    const glm::vec2 d = dirOf(i);
    const glm::vec2 nrm = Normal(d);
    if (corners <= 0) {
      glm::vec2 m = nPrev + nrm;
      const float ml = glm::length(m);
      m = ml > 1e-4f ? m / ml : nrm;
      const float k = std::max(glm::dot(m, nrm), kMinMitreCos);
      const uint32_t l1 = out.Vertex(P[i], m * (hw / k), d, D[i], hw, C[i]);
      const uint32_t r1 = out.Vertex(P[i], -m * (hw / k), d, D[i], hw, C[i]);
      out.Quad(l, r, l1, r1);
      l = l1;
      r = r1;
    } else {
      // End this segment square, start the next square, and round the outside of the bend.
      const uint32_t l1 = out.Vertex(P[i], nPrev * hw, dPrev, D[i], hw, C[i]);
      const uint32_t r1 = out.Vertex(P[i], -nPrev * hw, dPrev, D[i], hw, C[i]);
      out.Quad(l, r, l1, r1);
      const float turn = std::atan2(dPrev.x * d.y - dPrev.y * d.x, glm::dot(dPrev, d));
      const glm::vec2 outer = turn > 0 ? -nPrev : nPrev;
      out.Fan(P[i], outer * hw, turn, corners, d, D[i], hw, C[i]);
      l = out.Vertex(P[i], nrm * hw, d, D[i], hw, C[i]);
      r = out.Vertex(P[i], -nrm * hw, d, D[i], hw, C[i]);
    }
    dPrev = d;
    nPrev = nrm;
  }
  out.Flush();
}

}  // namespace engine
