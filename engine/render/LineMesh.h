#pragma once
#include <cstddef>
#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/FieldCodec.h"

namespace engine {

struct RenderContext;

// How a line's texture runs along it: stretched once over the whole length, or repeated once
// per world unit (times the material's texture scale).
enum class LineTextureMode { Stretch, Tile };

// How one end of a line meets another line drawn right after or before it at the same point.
// A joined end has no cap; the line that draws the joint fills the round outside of the bend
// between the two, which is all the two caps showed beyond the lines' bodies there.
struct LineJoint {
  bool joined = false;
  bool drawsBend = false;
  glm::vec2 otherDir{0.0f};   // the other line's direction of travel at the point
  bool otherStarts = false;   // the point is the other line's start (else its end)
};

struct LineStyle {
  int capVertices = 0;     // round caps: at most this many arc vertices a half-disc (0: square)
  int cornerVertices = 0;  // round joins: at most this many arc vertices a bend (0: mitred)
  int texture = -1;
  LineTextureMode textureMode = LineTextureMode::Tile;
  glm::vec2 uvScale{1.0f};
  glm::vec2 uvOffset{0.0f};
  LineJoint start, end;
};

// Where a polyline's mesh starts and ends, with its direction of travel there, after welding.
struct LineEnds {
  glm::vec2 start{0.0f}, startDir{0.0f}, end{0.0f}, endDir{0.0f};
};
// False for fewer than two points apart (a dot or nothing).
bool FindLineEnds(const glm::vec2* points, size_t count, LineEnds& out);

// Appends the triangles of a polyline in world units with a width and a colour at each point.
// Points closer than a hair to the previous one are skipped. A single point with round caps
// draws a dot. Arcs get as many slices as their size on screen needs to look round, up to the
// style's counts.
void AppendLineMesh(RenderContext& ctx, const glm::vec2* points, const float* widths,
                    const Color* colors, size_t count, const LineStyle& style);

// Slices for an arc turning by `angle` at `radiusPixels`: each chord stays within a sixteenth
// of a pixel of the true circle, and never more than `limit`.
int ArcSlices(float angle, float radiusPixels, int limit);

template <>
struct FieldCodec<LineTextureMode> {
  static void Read(const Json& j, LoadContext& ctx, LineTextureMode& v) {
    if (j == "stretch")
      v = LineTextureMode::Stretch;
    else if (j == "tile")
      v = LineTextureMode::Tile;
    else
      ctx.Fail("expected \"stretch\" or \"tile\"");
  }
  static Json Write(LineTextureMode v) { return v == LineTextureMode::Tile ? "tile" : "stretch"; }
};

}  // namespace engine
