/*
 * Collects a frame's triangles in shared vertex and index arrays, plus commands that each name an
 * index range, a texture and a clip. Textures are registered first with AddTexture, whose result
 * is passed to the calls that add geometry. AddTriangles and AddQuad write vertices and absolute
 * indices, then leave CommitTriangles to cover the new indices with a command or stretch the last
 * one. Texture numbers and array positions hold until Clear empties the lists.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/core/Assert.h"

namespace engine {
namespace {
std::string OutOfRange(const char* what, int64_t value, size_t limit) {
  return std::string("DrawList: ") + what + " " + std::to_string(value) + " out of range (limit " +
         std::to_string(limit) + ")";
}
}  // namespace

// Unambiguous: numbers first, then the strings with their lengths, so no two requests share a key.
std::string TextureRequest::Key() const {
  // Only the font path needs its length, as the text after it runs to the end: size 12, font a.ttf
  // and text Hi give txt:12:c:5:a.ttf:Hi.
  switch (kind) {
    case Kind::None:
      return "none";
    case Kind::Image:
      return "img:" + std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight) +
             (repeat ? ":r:" : ":c:") + path;
    case Kind::Text:
      return "txt:" + std::to_string(fontPixelSize) + (repeat ? ":r:" : ":c:") +
             std::to_string(fontPath.size()) + ":" + fontPath + ":" + text;
    case Kind::Pixels:
      return "pic:" + std::to_string(picture ? picture->id : 0) + (repeat ? ":r" : ":c");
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

namespace {
// The same as comparing Key()s, without building strings for every texture of the frame.
bool SameKey(const TextureRequest& a, const TextureRequest& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case TextureRequest::Kind::None:
      return true;
    case TextureRequest::Kind::Image:
      return a.pixelWidth == b.pixelWidth && a.pixelHeight == b.pixelHeight &&
             a.repeat == b.repeat && a.path == b.path;
    case TextureRequest::Kind::Text:
      return a.fontPixelSize == b.fontPixelSize && a.repeat == b.repeat &&
             a.fontPath == b.fontPath && a.text == b.text;
    case TextureRequest::Kind::Pixels:
      return a.picture == b.picture && a.repeat == b.repeat;
  }
  return a.Key() == b.Key();
}
}  // namespace

int DrawList::AddTexture(const TextureRequest& request) {
  // A request already in the list gives back its old index, which lets neighbouring quads with the
  // same image share one command.
  for (size_t i = 0; i < textures.size(); ++i)
    if (SameKey(textures[i], request)) return static_cast<int>(i);
  textures.push_back(request);
  return static_cast<int>(textures.size() - 1);
}

void DrawList::AddTriangles(int texture, const DrawVertex* verts, size_t vertCount,
                            const uint32_t* idx, size_t idxCount, bool clip, glm::ivec4 clipRect) {
  if (!INKFALL_ASSERT(texture >= -1 && texture < static_cast<int>(textures.size()),
                      OutOfRange("texture", texture, textures.size())))
    return;
  if (idxCount == 0) return;
  uint32_t highest = 0;
  // Checked before anything is appended, so a bad index leaves the list untouched; with 4 vertices
  // the highest accepted index is 3.
  for (size_t i = 0; i < idxCount; ++i) highest = std::max(highest, idx[i]);
  if (!INKFALL_ASSERT(highest < vertCount, OutOfRange("vertex index", highest, vertCount))) return;
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), verts, verts + vertCount);
  const size_t first = indices.size();
  indices.resize(first + idxCount);
  uint32_t* out = indices.data() + first;
  // Callers count from their own first vertex: with 100 vertices already in the list, index 2
  // becomes 102.
  for (size_t i = 0; i < idxCount; ++i) out[i] = base + idx[i];
  CommitTriangles(texture, first, clip, clipRect);
}

void DrawList::CommitTriangles(int texture, size_t firstIndex, bool clip, glm::ivec4 clipRect) {
  if (!INKFALL_ASSERT(texture >= -1 && texture < static_cast<int>(textures.size()),
                      OutOfRange("texture", texture, textures.size())))
    return;
  if (firstIndex >= indices.size()) return;
  const auto count = static_cast<uint32_t>(indices.size() - firstIndex);
  // Unclipped commands carry a zero rectangle, so a leftover clipRect can't block a merge.
  if (!clip) clipRect = {};
  if (!commands.empty()) {
    DrawCommand& last = commands.back();
    // Only the last command may grow, which keeps the draw order, and only if its range ends where
    // the new one starts: indices 0 to 5 followed by 6 to 11 become one command of 12.
    if (last.texture == texture && last.clip == clip && last.clipRect == clipRect &&
        last.firstIndex + last.indexCount == firstIndex) {
      last.indexCount += count;
      return;
    }
  }
  commands.push_back(
      DrawCommand{texture, static_cast<uint32_t>(firstIndex), count, clip, clipRect});
}

// Corners go round the quad: top-left, top-right, bottom-right, bottom-left of the texture.
void DrawList::AddQuad(int texture, const glm::vec2 corners[4], const Color& color, glm::vec2 uvMin,
                       glm::vec2 uvMax) {
  // Written in place: every sprite of the frame comes through here.
  const size_t base = vertices.size(), first = indices.size();
  vertices.resize(base + 4);
  indices.resize(first + 6);
  // Taken after the resize, which may move the storage.
  DrawVertex* v = vertices.data() + base;
  v[0] = {corners[0], color, glm::vec2(uvMin.x, uvMin.y)};
  v[1] = {corners[1], color, glm::vec2(uvMax.x, uvMin.y)};
  v[2] = {corners[2], color, glm::vec2(uvMax.x, uvMax.y)};
  v[3] = {corners[3], color, glm::vec2(uvMin.x, uvMax.y)};
  uint32_t* i = indices.data() + first;
  const auto b = static_cast<uint32_t>(base);
  // Two triangles share the diagonal from corner 0 to corner 2: b = 8 gives 8, 9, 10 and 8, 10,
  // 11.
  i[0] = b;
  i[1] = b + 1;
  i[2] = b + 2;
  i[3] = b;
  i[4] = b + 2;
  i[5] = b + 3;
  CommitTriangles(texture, first);
}

}  // namespace engine
