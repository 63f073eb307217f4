#pragma once
#include <cmath>
#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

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

// How one end of a line meets another line drawn right after or before it at the same point.
// A joined end has no cap; the line that draws the joint fills the round outside of the bend
// between the two, which is all the two caps showed beyond the lines' bodies there.
struct LineJoint {
  bool joined = false;
  bool drawsBend = false;
  glm::vec2 otherDir{0.0f};  // the other line's direction of travel at the point
  bool otherStarts = false;  // the point is the other line's start (else its end)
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

// A line's points as its mesh reads them: none within a hair of the one before (those are
// skipped as they come), each with its width and colour, and the distance along for textures.
class LinePath {
 public:
  void Clear(bool textured) {
    points_.clear();
    widths_.clear();
    colors_.clear();
    distances_.clear();
    textured_ = textured;
  }
  void Add(const glm::vec2& p, float width, const Color& color) {
    if (!points_.empty()) {
      const glm::vec2 step = p - points_.back();
      const float squared = glm::dot(step, step);
      if (squared <= kWeldSquared) return;
      if (textured_) distances_.push_back(distances_.back() + std::sqrt(squared));
    } else if (textured_) {
      distances_.push_back(0);
    }
    points_.push_back(p);
    widths_.push_back(width > 0 ? width : 0.0f);
    colors_.push_back(color);
  }
  size_t size() const { return points_.size(); }
  const glm::vec2& point(size_t i) const { return points_[i]; }
  float width(size_t i) const { return widths_[i]; }
  const Color& color(size_t i) const { return colors_[i]; }
  float distance(size_t i) const { return textured_ ? distances_[i] : 0.0f; }
  float length() const { return textured_ && !distances_.empty() ? distances_.back() : 0.0f; }

  // Points this close are one point: a finger resting still adds the same position again.
  static constexpr float kWeldDistance = 1e-5f;
  static constexpr float kWeldSquared = kWeldDistance * kWeldDistance;

 private:
  std::vector<glm::vec2> points_;
  std::vector<float> widths_;
  std::vector<Color> colors_;
  std::vector<float> distances_;
  bool textured_ = false;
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
// The same for a path gathered by the caller (distances kept when style.texture is set).
void AppendLineMesh(RenderContext& ctx, const LinePath& path, const LineStyle& style);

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
