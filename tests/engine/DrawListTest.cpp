/*
 * Feeds DrawList through its Add calls and reads back its public textures, vertices, indices and
 * commands. The tests pin down when a texture index is reused, when triangles share one command,
 * how a quad is laid out and how out-of-range input is refused. Each test builds its own list;
 * only the last one also uses shared state, the global Log, and only in builds with NDEBUG.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "tests/support/TextureRequests.h"

namespace engine {
namespace {

using testsupport::Image;
using testsupport::Text;

TEST(DrawListTest, TexturesAreSharedOnlyWhenTheyWouldRasteriseTheSame) {
  DrawList list;
  const int dog = list.AddTexture(Image("dog.svg", 64, 64));
  EXPECT_EQ(list.AddTexture(Image("dog.svg", 64, 64)), dog);

  // Each of these differs from every other in one thing that changes the pixels or the wrapping;
  // the text pairs would collide under a naive "font:text" key.
  const TextureRequest distinct[] = {Image("dog.svg", 128, 64), Image("dog.svg", 64, 64, true),
                                     Image("cat.svg", 64, 64),  Text("b", "x:a", 20),
                                     Text("a:b", "x", 20),      Text("a:b", "x", 21)};
  for (const auto& r : distinct) list.AddTexture(r);
  EXPECT_EQ(list.textures.size(), 7u);
  // The first dog.svg took index 0, so these six sit at 1 to 6 in the order they were added, and
  // asking again must return the same indices.
  for (size_t i = 0; i < std::size(distinct); ++i)
    EXPECT_EQ(list.AddTexture(distinct[i]), static_cast<int>(i) + 1) << distinct[i].Key();
}

TEST(DrawListTest, ConsecutiveTrianglesMergeOnlyWithTheSameTextureAndClip) {
  DrawList list;
  const int tex = list.AddTexture(Image("a.png"));
  const DrawVertex tri[3] = {
      {{0, 0}, Color::White()}, {{1, 0}, Color::White()}, {{0, 1}, Color::White()}};
  const uint32_t idx[3] = {0, 1, 2};
  const glm::ivec4 rectA{0, 0, 10, 10}, rectB{5, 5, 10, 10};

  list.AddTriangles(tex, tri, 3, idx, 3);
  list.AddTriangles(tex, tri, 3, idx, 3);              // merges
  list.AddTriangles(-1, tri, 3, idx, 3);               // other texture
  list.AddTriangles(-1, tri, 3, idx, 3, true, rectA);  // clipped
  list.AddTriangles(-1, tri, 3, idx, 3, true, rectA);  // merges
  list.AddTriangles(-1, tri, 3, idx, 3, true, rectB);  // other clip
  // Same texture and clip as the third call, but two clipped commands lie between them. A call may
  // join the last command only, or the drawing order would change.
  list.AddTriangles(-1, tri, 3, idx, 3);               // unclipped again

  ASSERT_EQ(list.commands.size(), 5u);
  // Seven calls of 3 indices end up as five commands that start at 0, 6, 9, 15 and 18 and cover
  // all 21 indices without a gap.
  const uint32_t counts[] = {6, 3, 6, 3, 3};
  uint32_t first = 0;
  for (size_t i = 0; i < list.commands.size(); ++i) {
    EXPECT_EQ(list.commands[i].firstIndex, first) << i;
    EXPECT_EQ(list.commands[i].indexCount, counts[i]) << i;
    first += counts[i];
  }
  EXPECT_EQ(list.commands[2].clipRect, rectA);
  EXPECT_EQ(list.commands[3].clipRect, rectB);
  // Indices point at each call's own vertices.
  ASSERT_EQ(list.vertices.size(), 21u);
  // Every call passes 0, 1, 2. The second call's are moved up by the 3 vertices already there, the
  // last call's by 18, which gives 18 + 2 = 20.
  EXPECT_EQ(list.indices[3], 3u);
  EXPECT_EQ(list.indices.back(), 20u);

  list.clearColor = {0.5f, 0.5f, 0.5f, 1};
  list.Clear();
  EXPECT_TRUE(list.commands.empty() && list.vertices.empty() && list.indices.empty() &&
              list.textures.empty());
  EXPECT_EQ(list.clearColor, (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST(DrawListTest, QuadMapsTextureCornersInOrder) {
  DrawList list;
  const glm::vec2 corners[4] = {{10, 20}, {30, 20}, {30, 60}, {10, 60}};
  list.AddQuad(-1, corners, Color::Black(), {0.25f, 0.5f}, {2.0f, 3.0f});
  ASSERT_EQ(list.vertices.size(), 4u);
  const glm::vec2 uv[4] = {{0.25f, 0.5f}, {2.0f, 0.5f}, {2.0f, 3.0f}, {0.25f, 3.0f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list.vertices[i].position, corners[i]);
    EXPECT_EQ(list.vertices[i].uv, uv[i]);
    EXPECT_EQ(list.vertices[i].color, Color::Black());
  }
  // Two triangles that share the diagonal from corner 0 to corner 2.
  EXPECT_EQ(list.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
}

// A programmer error: debug builds stop there, release builds log it and draw nothing of it.
TEST(DrawListDeathTest, IndexBeyondTheGivenVerticesIsRefused) {
  DrawList list;
  const DrawVertex tri[3] = {};
  const uint32_t idx[3] = {0, 1, 3};
#ifdef NDEBUG
  Log::SetEcho(false);
  Log::Clear();
  list.AddTriangles(-1, tri, 3, idx, 3);
  // Passes only the first two indices, 0 and 1, so the bad index 3 is left out and the texture is
  // what gets refused: the list has no textures at all.
  list.AddTriangles(2, tri, 3, idx, 2);
  ASSERT_EQ(Log::Lines().size(), 2u);
  EXPECT_NE(Log::Lines()[0].text.find("vertex index 3 out of range"), std::string::npos);
  EXPECT_NE(Log::Lines()[1].text.find("texture 2 out of range"), std::string::npos);
  EXPECT_TRUE(list.vertices.empty() && list.indices.empty() && list.commands.empty());
  Log::SetEcho(true);
#elif GTEST_HAS_DEATH_TEST
  EXPECT_DEATH(list.AddTriangles(-1, tri, 3, idx, 3), "vertex index 3 out of range");
  EXPECT_DEATH(list.AddTriangles(2, tri, 3, idx, 2), "texture 2 out of range");
#else
  GTEST_SKIP() << "death tests need a child process";
#endif
}

}  // namespace
}  // namespace engine
