/*
 * Turns a list of points into a line mesh: Draw places the points in the world, gives each a width
 * and colour by its share of the distance walked, and hands them to AppendLineMesh. The working
 * arrays belong to the render context's scratch, so their contents do not outlast a draw. To merge
 * the ends of touching lines, PrepareJoins has to run on both with the same frame number, then
 * Join on the pair, and then Draw, which uses the joints if that number is the frame being drawn.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
  t.Base<Renderer>()
      .Property<int>(
          "positionCount", [](const LineRenderer& l) { return l.positionCount(); },
          [](LineRenderer& l, int n) { l.SetPositionCount(n); }, kCount)
      .Field("positions", &LineRenderer::positions, kLength)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("startWidth", &LineRenderer::startWidth, kSize)
      .Field("endWidth", &LineRenderer::endWidth, kSize)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("numCapVertices", &LineRenderer::numCapVertices, kVertices)
      .Field("numCornerVertices", &LineRenderer::numCornerVertices, kVertices)
      .Field("textureMode", &LineRenderer::textureMode)
      .Field("material", &LineRenderer::sharedMaterial);
}

void LineRenderer::SetPositionCount(int count) {
  if (count > kMaxPositions) {
    Log::WarnOnce("positionCount@" + gameObject().Path(),
                  "LineRenderer on " + gameObject().Path() + ": " + std::to_string(count) +
                      " points asked, kept to " + std::to_string(kMaxPositions));
    count = kMaxPositions;
  }
  // Existing points keep their values; added ones start at the origin, and a negative count
  // empties the line.
  positions.resize(static_cast<size_t>(std::max(count, 0)), glm::vec3(0.0f));
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
  if (index < 0 || index >= positionCount()) {
    Log::error("LineRenderer on \"" + gameObject().Path() + "\": SetPosition(" +
               std::to_string(index) + ") with " + std::to_string(positionCount()) + " points");
    return;
  }
  positions[static_cast<size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    Log::error("LineRenderer on \"" + gameObject().Path() + "\": GetPosition(" +
               std::to_string(index) + ") with " + std::to_string(positionCount()) + " points");
    return glm::vec3(0.0f);
  }
  return positions[static_cast<size_t>(index)];
}

void LineRenderer::WorldPoints(std::vector<glm::vec2>& out) const {
  out.clear();
  if (useWorldSpace) {
    for (const auto& p : positions) out.emplace_back(p);
    return;
  }
  const glm::mat4 m = transform().localToWorldMatrix();
  // z is dropped after the transform, not before: on an object tilted out of the plane, a point's
  // depth also moves its x and y.
  for (const auto& p : positions) out.emplace_back(m * glm::vec4(p, 1.0f));
}

void LineRenderer::Draw(RenderContext& ctx) {
  if (positions.empty()) return;
  auto& pts = ctx.scratch.points;
  auto& widths = ctx.scratch.widths;
  auto& colors = ctx.scratch.colors;
  WorldPoints(pts);
  const size_t n = pts.size();

  float total = 0;
  for (size_t i = 1; i < n; ++i) total += glm::length(pts[i] - pts[i - 1]);
  Color tint = Color::White();
  LineStyle style;
  style.capVertices = numCapVertices;
  style.cornerVertices = numCornerVertices;
  style.textureMode = textureMode;
  // Joints left from another frame are ignored. A joined end has no cap of its own, so a stale
  // joint would leave it bare once the other line had moved away.
  if (joins_.frame == ctx.scratch.frame) {
    style.start = joins_.start;
    style.end = joins_.end;
  }
  if (sharedMaterial) {
    tint = sharedMaterial->color();
    style.uvScale = sharedMaterial->mainTextureScale;
    style.uvOffset = sharedMaterial->mainTextureOffset;
    if (const Sprite* tex = sharedMaterial->mainTexture.get()) {
      if (tex->missing()) {
        // style.texture stays -1, so the line is drawn as plain magenta multiplied by its own
        // colours, with the material's alpha kept.
        tint = Color{1, 0, 1, tint.a};
      } else {
        // Rasterise one repeat at the size it covers on screen.
        const float ppu = ctx.PixelsPerUnit();
        // A tiled repeat covers 1 / scale.x world units: at 100 pixels per unit and a scale of 2
        // it is rasterised 50 pixels long. Stretch spreads the texture over the whole length
        // instead.
        const float length = textureMode == LineTextureMode::Tile ? 1.0f : total;
        // A negative scale mirrors the texture but needs a positive size, and the floor keeps a
        // zero scale from dividing by zero.
        const glm::vec2 scale = glm::max(glm::abs(style.uvScale), glm::vec2(1e-3f));
        const float across = std::max(std::abs(startWidth), std::abs(endWidth));
        style.texture =
            ctx.SpriteTexture(*tex, {length * ppu / scale.x, across * ppu / scale.y}, true);
      }
    }
  }

  widths.resize(n);
  colors.resize(n);
  float walked = 0;
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) walked += glm::length(pts[i] - pts[i - 1]);
    // Points at 0, 1 and 4 along the line get t = 0, 0.25 and 1, so widths from 2 to 1 give 1.75
    // in the middle. When all points coincide, t stays 0 and the start values hold.
    const float t = total > 0 ? walked / total : 0.0f;
    widths[i] = startWidth + (endWidth - startWidth) * t;
    colors[i] = Color::Lerp(startColor, endColor, t) * tint;
  }
  AppendLineMesh(ctx, pts.data(), widths.data(), colors.data(), n, style);
}

// Clears both joints and stamps the frame before any check, so a line that is turned down draws
// its ordinary ends. Width, colour and ends are filled in further down and may be old after a
// false result: pass Join just the lines that returned true.
bool LineRenderer::PrepareJoins(uint64_t frame, std::vector<glm::vec2>& scratch) {
  joins_.start = joins_.end = LineJoint{};
  joins_.frame = frame;
  // One line draws the bend for both, in a single width and colour, so neither may vary along the
  // line. Without round caps there is nothing for a bend to replace.
  if (numCapVertices <= 0 || startWidth != endWidth || !(startWidth > 0) || startColor != endColor)
    return false;
  Color tint = Color::White();
  if (sharedMaterial) {
    if (sharedMaterial->mainTexture) return false;
    tint = sharedMaterial->color();
  }
  joins_.color = startColor * tint;
  if (joins_.color.a < 1.0f) return false;  // overlaps show through
  joins_.width = startWidth;
  WorldPoints(scratch);
  return FindLineEnds(scratch.data(), scratch.size(), joins_.ends);
}

// Joins at most one pair of ends per call. `next` draws the bend, while `first` merely gives up
// its cap there.
void LineRenderer::Join(LineRenderer& first, LineRenderer& next) {
  Joins& a = first.joins_;
  Joins& b = next.joins_;
  if (a.frame != b.frame || a.width != b.width || a.color != b.color) return;
  // The usual pair is a drawn line's pieces: each runs from its segment back to the one before.
  for (const bool aStarts : {true, false}) {
    LineJoint& ja = aStarts ? a.start : a.end;
    if (ja.joined) continue;
    const glm::vec2 pa = aStarts ? a.ends.start : a.ends.end;
    for (const bool bEnds : {true, false}) {
      LineJoint& jb = bEnds ? b.end : b.start;
      // The ends must be exactly equal, with no tolerance; otherwise both caps stay. An end takes
      // one partner, so a third line meeting at the same point keeps its cap.
      if (jb.joined || (bEnds ? b.ends.end : b.ends.start) != pa) continue;
      ja.joined = true;
      jb = {true, true, aStarts ? a.ends.startDir : a.ends.endDir, aStarts};
      return;
    }
  }
}

bool LineRenderer::WorldBounds(glm::vec2& min, glm::vec2& max) const {
  if (positions.empty()) return false;
  glm::vec2 lo(0.0f), hi(0.0f);
  const float width = std::max(std::abs(startWidth), std::abs(endWidth));
  const glm::mat4 m = useWorldSpace ? glm::mat4(1.0f) : transform().localToWorldMatrix();
  bool first = true;
  for (const auto& p : positions) {
    const glm::vec2 w = useWorldSpace ? glm::vec2(p) : glm::vec2(m * glm::vec4(p, 1.0f));
    lo = first ? w : glm::min(lo, w);
    hi = first ? w : glm::max(hi, w);
    first = false;
  }
  min = lo - glm::vec2(width);
  max = hi + glm::vec2(width);
  return true;
}

}  // namespace engine
