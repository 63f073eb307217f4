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

// Most arc vertices a round cap or join gets, whatever is asked: past this no one sees a
// difference, and a huge count would build millions of triangles every frame.
constexpr int kMaxArcVertices = 90;

struct LineStyle {
  int capVertices = 0;     // round caps: arc vertices of each half-disc (0: square ends)
  int cornerVertices = 0;  // round joins: arc vertices at each bend (0: mitred)
  int texture = -1;
  LineTextureMode textureMode = LineTextureMode::Tile;
  glm::vec2 uvScale{1.0f};
  glm::vec2 uvOffset{0.0f};
};

// Appends the triangles of a polyline in world units with a width and a colour at each point.
// Points closer than a hair to the previous one are skipped. A single point with round caps
// draws a dot.
void AppendLineMesh(RenderContext& ctx, const glm::vec2* points, const float* widths,
                    const Color* colors, size_t count, const LineStyle& style);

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
