#include "engine/render/DrawList.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
[[noreturn]] void Fail(const char* what, size_t value, size_t limit) {
  std::fprintf(stderr, "DrawList: %s %zu out of range (limit %zu)\n", what, value, limit);
  std::abort();
}
}  // namespace

// Unambiguous: numbers first, then the strings with their lengths, so no two requests share a key.
std::string TextureRequest::Key() const {
  switch (kind) {
    case Kind::None:
      return "none";
    case Kind::Image:
      return "img:" + std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight) +
             (repeat ? ":r:" : ":c:") + path;
    case Kind::Text:
      return "txt:" + std::to_string(fontPixelSize) + (repeat ? ":r:" : ":c:") +
             std::to_string(fontPath.size()) + ":" + fontPath + ":" + text;
  }
  return "none";
}

// Keeps clear colour, output size and viewport: the render system sets those every frame.
void DrawList::Clear() {
  textures.clear();
  vertices.clear();
  indices.clear();
  commands.clear();
}

int DrawList::AddTexture(const TextureRequest& request) {
  const std::string key = request.Key();
  for (size_t i = 0; i < textures.size(); ++i)
    if (textures[i].Key() == key) return static_cast<int>(i);
  textures.push_back(request);
  return static_cast<int>(textures.size() - 1);
}

void DrawList::AddTriangles(int texture, const DrawVertex* verts, size_t vertCount,
                            const uint32_t* idx, size_t idxCount, bool clip, glm::ivec4 clipRect) {
  if (texture < -1 || texture >= static_cast<int>(textures.size()))
    Fail("texture", static_cast<size_t>(texture), textures.size());
  if (idxCount == 0) return;
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), verts, verts + vertCount);
  const size_t first = indices.size();
  for (size_t i = 0; i < idxCount; ++i) {
    if (idx[i] >= vertCount) Fail("vertex index", idx[i], vertCount);
    indices.push_back(base + idx[i]);
  }
  if (!clip) clipRect = {};
  if (!commands.empty()) {
    DrawCommand& last = commands.back();
    if (last.texture == texture && last.clip == clip && last.clipRect == clipRect &&
        last.firstIndex + last.indexCount == first) {
      last.indexCount += static_cast<uint32_t>(idxCount);
      return;
    }
  }
  commands.push_back(DrawCommand{texture, static_cast<uint32_t>(first),
                                 static_cast<uint32_t>(idxCount), clip, clipRect});
}

// Corners go round the quad: top-left, top-right, bottom-right, bottom-left of the texture.
void DrawList::AddQuad(int texture, const glm::vec2 corners[4], const Color& color, glm::vec2 uvMin,
                       glm::vec2 uvMax) {
  const DrawVertex v[4] = {{corners[0], color, {uvMin.x, uvMin.y}},
                           {corners[1], color, {uvMax.x, uvMin.y}},
                           {corners[2], color, {uvMax.x, uvMax.y}},
                           {corners[3], color, {uvMin.x, uvMax.y}}};
  static constexpr uint32_t kIdx[6] = {0, 1, 2, 0, 2, 3};
  AddTriangles(texture, v, 4, kIdx, 6);
}

}  // namespace engine
