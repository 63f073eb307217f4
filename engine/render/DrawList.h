#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Picture.h"

namespace engine {

// What a texture is made from; the backend rasterises and caches it by key.
struct TextureRequest {
  enum class Kind { None, Image, Text, Pixels } kind = Kind::None;
  std::string path;    // Image: an .svg or .png file
  int pixelWidth = 0;  // Image: size to rasterise an SVG at (0: its own size)
  int pixelHeight = 0;
  std::string text;  // Text: the string, font file and pixel size
  std::string fontPath;
  int fontPixelSize = 0;
  bool repeat = false;                     // texture coordinates outside 0..1 wrap
  std::shared_ptr<const Picture> picture;  // Pixels: decoded in memory (a download)

  std::string Key() const;
};

struct DrawVertex {
  glm::vec2 position;  // output pixels, origin top-left
  Color color;
  glm::vec2 uv{0.0f};
};

// One batch of triangles with one texture (none: plain colour).
struct DrawCommand {
  int texture = -1;  // index into DrawList::textures, -1 for none
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  bool clip = false;  // clip to clipRect (output pixels)
  glm::ivec4 clipRect{0};
};

// A backend-neutral frame: built by the render system, drawn by the SDL backend into a window
// or a software surface.
struct DrawList {
  Color clearColor{0, 0, 0, 1};
  glm::ivec2 outputSize{1080, 1920};
  glm::ivec4 viewport{0, 0, 1080, 1920};  // x, y, w, h: the letterboxed 9:16 area
  std::vector<TextureRequest> textures;
  std::vector<DrawVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<DrawCommand> commands;

  void Clear();
  int AddTexture(const TextureRequest& request);
  // Appends a triangle list; merges with the previous command when texture and clip match.
  void AddTriangles(int texture, const DrawVertex* verts, size_t vertCount, const uint32_t* idx,
                    size_t idxCount, bool clip = false, glm::ivec4 clipRect = {});
  void AddQuad(int texture, const glm::vec2 corners[4], const Color& color,
               glm::vec2 uvMin = {0, 0}, glm::vec2 uvMax = {1, 1});
  // For writers that put vertices and indices (absolute) straight into the lists: the indices
  // from firstIndex on become a command, merged with the previous one as AddTriangles does.
  void CommitTriangles(int texture, size_t firstIndex, bool clip = false, glm::ivec4 clipRect = {});
};

}  // namespace engine
