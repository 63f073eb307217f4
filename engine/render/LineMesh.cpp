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

class MeshWriter {
 public:
  MeshWriter(RenderContext& ctx, const LineStyle& style, float total)
      : ctx_(ctx), style_(style), total_(total), verts_(ctx.scratch.vertices),
        idx_(ctx.scratch.indices) {
    verts_.clear();
    idx_.clear();
  }

  // A vertex at centre + offset, where the line at centre runs along dir and is hw wide on
  // each side; its texture coordinates follow from where it lies in that frame.
  uint32_t Vertex(const glm::vec2& centre, const glm::vec2& offset, const glm::vec2& dir,
                  float dist, float hw, const Color& color) {
    const float along = dist + glm::dot(offset, dir);
    glm::vec2 uv(style_.textureMode == LineTextureMode::Tile ? along
                 : total_ > 0                                ? along / total_
                                                             : 0.0f,
                 hw > 0 ? 0.5f - glm::dot(offset, Normal(dir)) / (2.0f * hw) : 0.5f);
    uv = uv * style_.uvScale + style_.uvOffset;
    verts_.push_back({ctx_.WorldToPixel(centre + offset), color, uv});
    return static_cast<uint32_t>(verts_.size() - 1);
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
  // A fan around centre from offset `from`, turning by `angle` in `steps` + 1 slices.
  void Fan(const glm::vec2& centre, const glm::vec2& from, float angle, int steps,
           const glm::vec2& dir, float dist, float hw, const Color& color) {
    const uint32_t c = Vertex(centre, {0, 0}, dir, dist, hw, color);
    uint32_t prev = Vertex(centre, from, dir, dist, hw, color);
    // One slice's turn, applied again and again: every trail has two of these fans a frame.
    const float slice = angle / static_cast<float>(steps + 1);
    const float cs = std::cos(slice), sn = std::sin(slice);
    glm::vec2 spoke = from;
    for (int k = 1; k <= steps + 1; ++k) {
      spoke = {spoke.x * cs - spoke.y * sn, spoke.x * sn + spoke.y * cs};
      const uint32_t next = Vertex(centre, spoke, dir, dist, hw, color);
      Triangle(c, prev, next);
      prev = next;
    }
  }
  void Flush() {
    ctx_.list.AddTriangles(style_.texture, verts_.data(), verts_.size(), idx_.data(), idx_.size());
  }

 private:
  RenderContext& ctx_;
  const LineStyle& style_;
  float total_;
  std::vector<DrawVertex>& verts_;
  std::vector<uint32_t>& idx_;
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
  const int caps = std::max(style.capVertices, 0);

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
    if (style.cornerVertices <= 0) {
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
      out.Fan(P[i], outer * hw, turn, style.cornerVertices, d, D[i], hw, C[i]);
      l = out.Vertex(P[i], nrm * hw, d, D[i], hw, C[i]);
      r = out.Vertex(P[i], -nrm * hw, d, D[i], hw, C[i]);
    }
    dPrev = d;
    nPrev = nrm;
  }
  out.Flush();
}

}  // namespace engine
