/*
 * Tests rendering by its data rather than by pixels: a test builds a small scene, runs frames and
 * then inspects the draw list and the drawn order which the last frame left in the engine's render
 * system. A scene change therefore shows only after another RunFrames. Shape checks go through
 * Covered, which takes a world point to screen pixels with the main camera and looks for a
 * triangle around it, so they need a tagged camera and a finished frame. Tests that need content
 * of their own write it to a temporary directory before they create the engine or resources that
 * read it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/LoadContext.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Letterbox.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Counts the visibility reports its object receives.
class SightProbe : public Component {
 public:
  int hidden = 0;
  int shown = 0;
  static void Reflect(TypeBuilder<SightProbe>&) {}
  void OnBecameInvisible() override { ++hidden; }
  void OnBecameVisible() override { ++shown; }
};

// Holds no engine, only the temporary directory, so a test can build a fresh engine for each of
// its cases. That matters for Covered, which searches the whole draw list and would also find
// shapes left over from an earlier case.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    // The log is reached through static calls and not through an engine, so it outlives the
    // engines. Without clearing it, a test that counts log lines could count those of an earlier
    // test.
    Log::Clear();
  }
  void TearDown() override {
    // The path stays empty unless TempContent was called, and then there is nothing to remove.
    // gtest runs TearDown after a failed ASSERT too, so the directory goes away even when a test
    // stops early.
    if (!tempDir_.empty()) std::filesystem::remove_all(tempDir_);
  }
  // Types are registered per engine, so SightProbe is added to each one made here. A test that
  // passes its own content directory has to write its files there first if the engine is to find
  // them.
  std::unique_ptr<Engine> MakeEngine(const std::filesystem::path& content = INKFALL_CONTENT_DIR) {
    EngineConfig cfg;
    cfg.contentDir = content;
    auto e = std::make_unique<Engine>(cfg);
    e->types().Register<SightProbe>("SightProbe");
    return e;
  }
  // Stands 10 units in front of the z = 0 plane on which the tests place their shapes.
  // Camera::main looks for the tag, so an untagged camera sees the scene without becoming the main
  // one.
  static Camera& AddCamera(Engine& e, glm::vec3 at = {0, 0, -10}, bool tagged = true) {
    GameObject& o = e.CreateObject("Camera");
    if (tagged) o.SetTag("MainCamera");
    o.transform().SetPosition(at);
    return o.AddComponent<Camera>();
  }
  // Uses the "ball" sprite, one unit wide, which covers 100 pixels at an output of 1080x1920. It
  // is looked up in the engine's content directory, so the default one is expected.
  static SpriteRenderer& AddSprite(Engine& e, const std::string& name, int order,
                                   GameObject* parent = nullptr) {
    GameObject& o = e.CreateObject(name, parent);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = e.resources().Get<Sprite>("ball");
    r.sortingOrder = order;
    return r;
  }
  // Whether a world point lies inside any triangle of the last draw list.
  static bool Covered(Engine& e, glm::vec2 world) {
    const glm::vec3 s = Camera::main(e)->WorldToScreenPoint(glm::vec3(world, 0));
    // Drops the depth: the draw list's vertices are flat positions in the same screen pixels.
    const glm::vec2 p(s);
    const DrawList& list = e.render().lastDrawList();
    auto cross = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
      return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    // Three indices make a triangle. Writing the bound as i + 2 < size also copes with an empty
    // list, where size - 2 would wrap around because size_t is unsigned.
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
      const glm::vec2 a = list.vertices[list.indices[i]].position;
      const glm::vec2 b = list.vertices[list.indices[i + 1]].position;
      const glm::vec2 c = list.vertices[list.indices[i + 2]].position;
      const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
      // The point is inside when it lies on the same side of all three edges. For (0,0), (2,0),
      // (0,2) the point (0.5,0.5) gives 1, 2 and 1, so it is inside; (2,2) gives 4, -4 and 4, so
      // it is outside. Accepting all negative as well makes the winding irrelevant, and a zero, a
      // point on an edge, counts as inside.
      const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
      const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
      if (!(neg && pos)) return true;
    }
    return false;
  }
  // Names the directory after the running test, so it can only be called while a test runs. One
  // path is remembered, so TearDown removes the directory of the last call.
  std::filesystem::path TempContent() {
    tempDir_ = testsupport::FreshTempDir(
        std::string("render-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Both folders are made up front because an ofstream creates files but not the directories
    // above them.
    std::filesystem::create_directories(tempDir_ / "materials");
    std::filesystem::create_directories(tempDir_ / "sprites");
    return tempDir_;
  }
  static void Write(const std::filesystem::path& file, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends and
    // can be read right afterwards.
    std::ofstream(file) << text;
  }

 private:
  std::filesystem::path tempDir_;
};

TEST_F(RenderTest, ScreenAndWorldRoundTripThroughTheLetterbox) {
  struct Case {
    glm::ivec2 output;
    // Left and top of the picture, then its width and height, in output pixels with y running
    // downwards.
    glm::ivec4 viewport;
    glm::vec2 barPixel;  // a pixel in a bar (or, without bars, just off the output)
  };
  // The picture keeps a shape of 9:16. At 1920x1080 the height limits it: 1080 * 9 / 16 = 607.5,
  // rounded to 608, which leaves (1920 - 608) / 2 = 656 on the left. At 500x2000 the width does:
  // 500 * 16 / 9 is about 889, and of the 1111 rows left over 555 go above and 556 below.
  const Case cases[] = {
      {{1080, 1920}, {0, 0, 1080, 1920}, {-1, 960}},
      {{1920, 1080}, {656, 0, 608, 1080}, {100, 540}},  // wide: bars left and right
      {{500, 2000}, {0, 555, 500, 889}, {250, 100}},    // tall: bars above and below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.output.x << "x" << c.output.y);
    auto e = MakeEngine();
    e->screen().width = c.output.x;
    e->screen().height = c.output.y;
    Camera& cam = AddCamera(*e, {1, 2, -10});
    EXPECT_EQ(Letterbox(c.output), c.viewport);

    // The view's corners are the viewport's corners, whatever the output shape.
    const glm::vec3 topLeft = cam.ScreenToWorldPoint({c.viewport.x, c.viewport.y, 10});
    // The view is 10.8 by 19.2 units for every output, so its corners lie 5.4 and 9.6 from the
    // camera at (1, 2). The z passed in is the distance from the camera: 10 in front of z = -10 is
    // z = 0.
    EXPECT_NEAR(topLeft.x, 1 - 5.4f, 1e-4f);
    EXPECT_NEAR(topLeft.y, 2 + 9.6f, 1e-4f);
    EXPECT_NEAR(topLeft.z, 0, 1e-5f);
    // Passes a depth of 0 where the other corner passed 10, yet expects the same half extents:
    // depth does not affect x and y in this view.
    const glm::vec3 bottomRight =
        cam.ScreenToWorldPoint({c.viewport.x + c.viewport.z, c.viewport.y + c.viewport.w, 0});
    EXPECT_NEAR(bottomRight.x, 1 + 5.4f, 1e-4f);
    EXPECT_NEAR(bottomRight.y, 2 - 9.6f, 1e-4f);

    for (const glm::vec3 w : {glm::vec3(1, 2, 0), glm::vec3(-3.3f, 7.1f, 0), glm::vec3(5, -6, 0)}) {
      const glm::vec3 back = cam.ScreenToWorldPoint(cam.WorldToScreenPoint(w));
      EXPECT_NEAR(back.x, w.x, 1e-4f);
      EXPECT_NEAR(back.y, w.y, 1e-4f);
    }
    // Pixels in a bar still convert, to points beyond the view. At 1920x1080 a unit is about 56
    // pixels, so x = 100 lies 556 pixels, or almost 10 units, left of the view's edge.
    EXPECT_FALSE(
        cam.ViewRect().Contains(glm::vec2(cam.ScreenToWorldPoint(glm::vec3(c.barPixel, 0)))));
    e->RunFrames(1);
    EXPECT_EQ(e->render().lastDrawList().viewport, c.viewport);
  }
}

TEST_F(RenderTest, SortingOrderThenSceneOrderFollowsReparenting) {
  auto e = MakeEngine();
  AddCamera(*e);
  SpriteRenderer& y = AddSprite(*e, "Y", 0);
  SpriteRenderer& x = AddSprite(*e, "X", 0);
  SpriteRenderer& x1 = AddSprite(*e, "X1", 0, &x.gameObject());
  SpriteRenderer& z = AddSprite(*e, "Z", -1);
  SpriteRenderer& top = AddSprite(*e, "Top", 3);
  // Puts Top right behind Y in scene order. Its sorting order of 3 must still bring it last,
  // because scene order only decides between equal sorting orders.
  top.gameObject().transform().SetParent(&y.gameObject().transform());
  e->RunFrames(1);
  EXPECT_EQ(e->render().lastDrawn(), (std::vector<Renderer*>{&z, &y, &x, &x1, &top}));

  // Moving Y under X1 puts it after X and X1 in scene order.
  y.gameObject().transform().SetParent(&x1.gameObject().transform());
  // Top is a child of Y and moves along with it, but again its sorting order alone settles its
  // place.
  e->RunFrames(1);
  EXPECT_EQ(e->render().lastDrawn(), (std::vector<Renderer*>{&z, &x, &x1, &y, &top}));

  // A renderer switched off is not drawn; switched on again it takes its scene place back.
  x.SetEnabled(false);
  e->RunFrames(1);
  // X1 is still drawn although its parent's renderer is off: the switch belongs to the component
  // and does not reach child objects.
  EXPECT_EQ(e->render().lastDrawn(), (std::vector<Renderer*>{&z, &x1, &y, &top}));
  x.SetEnabled(true);
  e->RunFrames(1);
  EXPECT_EQ(e->render().lastDrawn(), (std::vector<Renderer*>{&z, &x, &x1, &y, &top}));
}

TEST_F(RenderTest, LineCoverageCapsJoinsAndWidths) {
  struct Case {
    const char* what;
    std::vector<glm::vec3> points;
    float startWidth, endWidth;
    int caps, corners;
    glm::vec2 probe;
    bool covered;
  };
  const std::vector<glm::vec3> straight = {{-1, 0, 0}, {1, 0, 0}};
  const std::vector<glm::vec3> bend = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  const std::vector<glm::vec3> long3 = {{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}};
  // Probes sit 0.01 either side of an expected edge, or at a corner. A width of 0.2 gives a cap
  // radius of 0.1, so the end at x = 1 reaches 1.1. The tapering line is 4 long: halfway its width
  // is 0.2, so it covers 0.1 to each side, and a quarter along 0.3, so 0.15. At the bend (1.09,
  // -0.09) is 0.127 from the corner point, inside a mitre but outside an arc of radius 0.1, while
  // (1.06, -0.06) is 0.085 away and inside both.
  const Case cases[] = {
      {"round cap reaches past the end", straight, 0.2f, 0.2f, 5, 0, {1.09f, 0}, true},
      {"round cap at the start too", straight, 0.2f, 0.2f, 5, 0, {-1.09f, 0}, true},
      {"round cap is round", straight, 0.2f, 0.2f, 5, 0, {1.06f, 0.06f}, true},
      {"round cap is no bigger than the width", straight, 0.2f, 0.2f, 5, 0, {1.11f, 0}, false},
      {"square end stops at the point", straight, 0.2f, 0.2f, 0, 0, {1.09f, 0}, false},
      {"square end at the start too", straight, 0.2f, 0.2f, 0, 0, {-1.09f, 0}, false},
      {"width halfway is the mean", long3, 0.4f, 0.0f, 0, 0, {0, 0.09f}, true},
      {"width halfway is no more", long3, 0.4f, 0.0f, 0, 0, {0, 0.11f}, false},
      {"width a quarter along", long3, 0.4f, 0.0f, 0, 0, {-1, 0.14f}, true},
      {"width a quarter along, outside", long3, 0.4f, 0.0f, 0, 0, {-1, 0.16f}, false},
      {"mitred bend keeps its corner", bend, 0.2f, 0.2f, 0, 0, {1.09f, -0.09f}, true},
      {"round bend cuts the corner", bend, 0.2f, 0.2f, 0, 4, {1.09f, -0.09f}, false},
      {"round bend covers its arc", bend, 0.2f, 0.2f, 0, 4, {1.06f, -0.06f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto e = MakeEngine();
    AddCamera(*e);
    auto& line = e->CreateObject("Line").AddComponent<LineRenderer>();
    line.SetPositionCount(static_cast<int>(c.points.size()));
    for (size_t i = 0; i < c.points.size(); ++i) line.SetPosition(static_cast<int>(i), c.points[i]);
    line.SetWidth(c.startWidth, c.endWidth);
    line.numCapVertices = c.caps;
    line.numCornerVertices = c.corners;
    e->RunFrames(1);
    EXPECT_EQ(Covered(*e, c.probe), c.covered);
  }
}

// A drawn line is one two-point piece per segment, each from its segment back to the one
// before, with round caps: where pieces meet they draw one bend instead of two caps, and the
// picture is still every point within half the width of the path, with no notch at a bend.
TEST_F(RenderTest, LinePiecesMeetWithoutNotchesAndCapOnlyTheirEnds) {
  const std::vector<glm::vec2> path = {{-2.0f, 0.0f},  {-1.2f, 0.0f}, {-0.6f, 0.05f},  // 5 degrees
                                       {0.0f, 0.4f},                                   // 25
                                       {0.3f, 0.92f},                                  // 30
                                       {0.34f, 0.99f}, {0.2f, 0.2f},    // folding back, short
                                       {1.5f, -0.3f},  {1.5f, -0.3f}};  // ends on a repeated point
  const float width = 0.2f;
  // Vertex counts of the two runs, indexed by alpha < 1: the solid line goes to 0 and the
  // see-through one to 1.
  size_t drawn[2] = {0, 0};
  for (const float alpha : {1.0f, 0.5f}) {
    SCOPED_TRACE(alpha);
    auto e = MakeEngine();
    AddCamera(*e);
    GameObject& line = e->CreateObject("Line");
    // Starts at 1 because each piece joins a point to the one before it. The repeated last point
    // yields a piece of no length, which must neither add to nor spoil the picture.
    for (size_t i = 1; i < path.size(); ++i) {
      auto& piece = e->CreateObject("Collider", &line).AddComponent<LineRenderer>();
      piece.SetPositions({glm::vec3(path[i], 0), glm::vec3(path[i - 1], 0)});
      piece.SetWidth(width, width);
      piece.SetColors(Color{0.1f, 0.1f, 0.2f, alpha}, Color{0.1f, 0.1f, 0.2f, alpha});
      piece.numCapVertices = 90;
      piece.sortingOrder = 3;
    }
    e->RunFrames(1);
    drawn[alpha < 1] = e->render().lastDrawList().vertices.size();

    auto distance = [&](glm::vec2 p) {
      float best = 1e9f;
      for (size_t i = 1; i < path.size(); ++i) {
        const glm::vec2 a = path[i - 1], d = path[i] - a;
        const float len2 = glm::dot(d, d);
        // Clamping keeps the nearest point on the segment: for the first one, (-2.15, 0) gives t =
        // -0.19, becomes 0 and measures 0.15 from the end. The repeated point has a squared length
        // of 0, and without the check 0 / 0 would put a NaN into the comparison.
        const float t = len2 > 0 ? std::clamp(glm::dot(p - a, d) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::length(p - (a + d * t)));
      }
      return best;
    };
    // Half a pixel either side of the edge (100 pixels a unit) is left to the rasteriser.
    const float margin = 0.005f;
    // Stops both loops after five misses, so that a broken mesh does not report thousands of grid
    // points. The grid reaches about 0.15 beyond the path, more than half the line's width, so
    // anything drawn too far out is found as well.
    int wrong = 0;
    for (float y = -0.45f; y <= 1.15f && wrong < 5; y += 0.0071f)
      for (float x = -2.15f; x <= 1.65f && wrong < 5; x += 0.0071f) {
        const float d = distance({x, y});
        if (std::abs(d - width / 2) < margin) continue;
        // Compares both ways: a notch fails as a point near the path that is not covered, a spike
        // or an oversized cap as a covered point too far away.
        if (Covered(*e, {x, y}) != (d < width / 2)) {
          ADD_FAILURE() << "at " << x << ", " << y << ": " << d << " from the path";
          ++wrong;
        }
      }
  }
  // See-through pieces keep their caps, whose overlaps show; solid ones need far fewer.
  EXPECT_LT(drawn[0] * 2, drawn[1]);
}

TEST_F(RenderTest, LocalSpaceLinesFollowTheirObject) {
  auto e = MakeEngine();
  AddCamera(*e);
  GameObject& o = e->CreateObject("Line");
  o.transform().SetPosition({3, 1, 0});
  o.transform().SetLocalEulerAngles({0, 0, 90});
  auto& line = o.AddComponent<LineRenderer>();
  // The points now go through the object's transform: turned by 90 degrees and moved to (3, 1),
  // the local end (2, 0) lands on (3, 3). The probe at (4, 1) would be covered if the turn were
  // ignored.
  line.useWorldSpace = false;
  line.SetPositions({{0, 0, 0}, {2, 0, 0}});
  line.SetWidth(0.2f, 0.2f);
  e->RunFrames(1);
  EXPECT_TRUE(Covered(*e, {3, 2.9f}));  // the local x axis points up
  EXPECT_FALSE(Covered(*e, {4, 1}));
}

TEST_F(RenderTest, VisibilityReportsEachTransitionOnce) {
  auto e = MakeEngine();
  // Created before the main camera and left untagged, so the check below shows that the tag
  // decides and not the order of creation. It sees x from 34.6 to 45.4, well apart from the main
  // view's -5.4 to 5.4.
  Camera& side = AddCamera(*e, {40, 0, -10}, /*tagged=*/false);
  Camera& main = AddCamera(*e);
  EXPECT_EQ(Camera::main(*e), &main);
  SpriteRenderer& r = AddSprite(*e, "Ball", 0);
  auto& probe = r.gameObject().AddComponent<SightProbe>();
  // Starting out of every view records the state without a report.
  SpriteRenderer& far = AddSprite(*e, "Far", 0);
  far.gameObject().transform().SetPosition({0, 100, 0});
  auto& farProbe = far.gameObject().AddComponent<SightProbe>();
  Transform& t = r.gameObject().transform();

  // Runs several frames here and after the moves below, so that a report repeated every frame
  // would push the counts past the expected ones.
  e->RunFrames(3);
  EXPECT_EQ(probe.hidden + probe.shown + farProbe.hidden + farProbe.shown, 0);
  EXPECT_TRUE(r.IsVisible());
  EXPECT_FALSE(far.IsVisible());

  t.SetPosition({20, 0, 0});  // out of the main view, not drawn
  e->RunFrames(3);
  EXPECT_EQ(probe.hidden, 1);
  EXPECT_TRUE(e->render().lastDrawn() == std::vector<Renderer*>{});

  // The ball spans 5.3 to 6.3 and the view ends at 5.4, so visibility has to go by the bounds; the
  // centre is already outside.
  t.SetPosition({5.8f, 0, 0});  // half a ball over the edge still counts as seen
  e->RunFrames(3);
  EXPECT_EQ(probe.shown, 1);
  EXPECT_EQ(e->render().lastDrawn(), std::vector<Renderer*>{&r});

  t.SetPosition({40, 0, 0});  // seen by the other camera: still seen
  e->RunFrames(2);
  EXPECT_EQ(probe.hidden, 1);
  // A disabled camera no longer counts as a viewer. The ball has not moved, yet it now lies in no
  // view and gets its second hidden report.
  side.SetEnabled(false);
  e->RunFrames(2);
  EXPECT_EQ(probe.hidden, 2);
  EXPECT_EQ(probe.shown, 1);
  EXPECT_EQ(farProbe.hidden + farProbe.shown, 0);
}

TEST_F(RenderTest, SharedMaterialTintsEveryLineThatUsesIt) {
  auto e = MakeEngine();
  AddCamera(*e);
  auto ink = std::make_shared<Material>("ink");
  ink->SetColor("_Color", {1, 0, 0, 0.5f});
  for (float y : {-1.0f, 1.0f}) {
    auto& line = e->CreateObject("Line").AddComponent<LineRenderer>();
    line.SetPositions({{-1, y, 0}, {1, y, 0}});
    line.SetColors({0.5f, 1, 1, 1}, {0.5f, 1, 1, 1});
    line.sharedMaterial = ink;
  }
  e->RunFrames(1);
  const auto& verts = e->render().lastDrawList().vertices;
  ASSERT_GE(verts.size(), 8u);
  // Vertex colours are the line's colour times the material's, channel by channel: (0.5, 1, 1, 1)
  // * (1, 0, 0, 0.5) = (0.5, 0, 0, 0.5).
  for (const auto& v : verts) EXPECT_EQ(v.color, (Color{0.5f, 0, 0, 0.5f}));

  // Only the material changes. Both lines must pick it up in the next frame, and white, being 1 in
  // every channel, leaves their own colour.
  ink->SetColor("_Color", Color::White());
  e->RunFrames(1);
  for (const auto& v : e->render().lastDrawList().vertices)
    EXPECT_EQ(v.color, (Color{0.5f, 1, 1, 1}));
}

TEST_F(RenderTest, MaterialTextureTilesAndScrollsWithItsOffset) {
  const auto content = TempContent();
  Write(content / "sprites" / "stripe.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="20"/>)");
  Write(content / "materials" / "strip.material.json",
        R"({"color": [1, 1, 1, 1], "texture": "stripe", "textureScale": [2, 1]})");
  auto e = MakeEngine(content);
  AddCamera(*e);
  auto mat = e->resources().Get<Material>("strip");
  ASSERT_TRUE(mat);
  auto& line = e->CreateObject("Strip").AddComponent<LineRenderer>();
  line.SetPositions({{-1, 0, 0}, {1, 0, 0}});
  line.SetWidth(0.2f, 0.2f);
  line.sharedMaterial = mat;

  e->RunFrames(1);
  // A copy, because the next frame replaces the engine's list and the two are compared below.
  const DrawList first = e->render().lastDrawList();
  ASSERT_EQ(first.commands.size(), 1u);
  // An untextured command carries -1, which becomes a huge index in the cast, so at() throws and
  // fails the test instead of reading out of bounds.
  const TextureRequest& tex = first.textures.at(static_cast<size_t>(first.commands[0].texture));
  EXPECT_TRUE(tex.repeat);
  EXPECT_TRUE(tex.path.ends_with("stripe.svg"));
  float uMin = 1e9f, uMax = -1e9f;
  for (const auto& v : first.vertices) {
    uMin = std::min(uMin, v.uv.x);
    uMax = std::max(uMax, v.uv.x);
  }
  EXPECT_NEAR(uMin, 0, 1e-5f);  // tiled: two units long, twice per unit
  EXPECT_NEAR(uMax, 4, 1e-5f);

  mat->mainTextureOffset = {0.25f, 0};
  e->RunFrames(1);
  const DrawList& second = e->render().lastDrawList();
  ASSERT_EQ(second.vertices.size(), first.vertices.size());
  for (size_t i = 0; i < first.vertices.size(); ++i) {
    // The offset is added after the tiling: u moves by 0.25 itself and not by 0.25 times the scale
    // of 2.
    EXPECT_NEAR(second.vertices[i].uv.x, first.vertices[i].uv.x + 0.25f, 1e-5f);
    EXPECT_EQ(second.vertices[i].uv.y, first.vertices[i].uv.y);
  }
}

TEST_F(RenderTest, BrokenMaterialFilesNameTheFileAndReason) {
  const auto content = TempContent();
  Write(content / "materials" / "typo.material.json", R"({"colour": [1, 0, 0]})");
  Write(content / "materials" / "cut.material.json", R"({"color": [1, 0)");
  Write(content / "materials" / "bad.material.json", R"({"color": "red"})");
  // Each file name is paired with a part of the message it should cause. Nothing is written for
  // "absent", which covers the missing file.
  const std::pair<const char*, const char*> cases[] = {
      {"typo", "unknown key \"colour\""},
      {"cut", "malformed JSON"},
      {"bad", "bad value for \"color\""},
      {"absent", "no such file"},
  };
  Resources res(content);
  for (const auto& [name, reason] : cases) {
    std::string error;
    EXPECT_FALSE(Material::Load(res, name, error));
    EXPECT_NE(error.find(std::string(name) + ".material.json"), std::string::npos) << error;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
}

TEST_F(RenderTest, MissingSpriteLogsOnceAndDrawsAMagentaBox) {
  auto e = MakeEngine();
  const Json scene = Json::parse(R"({"objects": [
    {"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "no_such_sprite"}]},
    {"name": "B", "components": [{"type": "SpriteRenderer", "sprite": "no_such_sprite"}]}]})");
  ASSERT_NO_THROW(e->LoadSceneJson(scene, "test", "test.json"));
  AddCamera(*e);
  int reports = 0;
  for (const LogLine& l : Log::Lines())
    reports += l.text.find("no_such_sprite.svg") != std::string::npos;
  // Two renderers ask for the same sprite, but the failure is reported once. The count is taken
  // before any frame runs, so the report comes from loading the scene.
  EXPECT_EQ(reports, 1);
  e->RunFrames(1);
  const DrawList& list = e->render().lastDrawList();
  ASSERT_EQ(list.commands.size(), 1u);
  // -1 stands for no texture. Both boxes share that state and fit into one command, with four
  // corners each.
  EXPECT_EQ(list.commands[0].texture, -1);
  ASSERT_EQ(list.vertices.size(), 8u);
  for (const auto& v : list.vertices) EXPECT_EQ(v.color, (Color{1, 0, 1, 1}));
  EXPECT_NEAR(list.vertices[1].position.x - list.vertices[0].position.x, 100, 1e-3f);
}

TEST_F(RenderTest, SvgSpritesRasteriseAtTheSizeTheyAreDrawn) {
  struct Case {
    glm::ivec2 output;
    float scale, turn;
    glm::vec2 at;
    int expected;
  };
  // The expected size is pixels per unit times scale for a sprite one unit wide: 1080 / 10.8 = 100
  // pixels a unit, and 540 / 10.8 * 2 = 100 as well. In the last case 0.12 * 100 is 12, and a
  // result a hair above it must not be rounded up to 13.
  const Case cases[] = {
      {{1080, 1920}, 1, 0, {0, 0}, 100},
      {{1080, 1920}, 2, 30, {0, 0}, 200},  // turning does not change the size it covers
      {{540, 960}, 2, 0, {0, 0}, 100},
      // Rounding noise from the turn and place must not tip a whole size over to the next.
      {{1080, 1920}, 0.12f, 17, {1.3f, -2.7f}, 12},
  };
  for (const Case& c : cases) {
    auto e = MakeEngine();
    e->screen().width = c.output.x;
    e->screen().height = c.output.y;
    AddCamera(*e);
    SpriteRenderer& r = AddSprite(*e, "Ball", 0);
    r.gameObject().transform().SetLocalScale(glm::vec3(c.scale));
    r.gameObject().transform().SetLocalEulerAngles({0, 0, c.turn});
    r.gameObject().transform().SetPosition(glm::vec3(c.at, 0));
    e->RunFrames(1);
    const DrawList& list = e->render().lastDrawList();
    ASSERT_EQ(list.textures.size(), 1u);
    EXPECT_EQ(list.textures[0].pixelWidth, c.expected);
    EXPECT_EQ(list.textures[0].pixelHeight, c.expected);
  }
  EXPECT_EQ(Sprite::RasterSize(37.2f), 38);
  EXPECT_EQ(Sprite::RasterSize(301), 304);  // stepped above 64 px: tweens share textures
}

TEST_F(RenderTest, TrailKeepsOnlyItsRecentPointsAndFades) {
  auto e = MakeEngine();
  AddCamera(*e);
  GameObject& o = e->CreateObject("Drop");
  auto& trail = o.AddComponent<TrailRenderer>();
  trail.time = 0.5f;
  trail.minVertexDistance = 0.05f;
  trail.startColor = {0, 0, 1, 1};
  trail.endColor = {0, 0, 1, 0};
  trail.startWidth = trail.endWidth = 0.1f;
  for (int i = 0; i < 120; ++i) {
    // Each step of 0.08 exceeds minVertexDistance, so every frame adds a point. After 120 frames x
    // has reached 4.52, still inside the view's edge at 5.4.
    o.transform().SetPosition({-5 + i * 0.08f, 0, 0});
    e->RunFrames(1);
  }
  // 0.5 s at 60 frames a second, one point a frame.
  EXPECT_GE(trail.positionCount(), 30);
  EXPECT_LE(trail.positionCount(), 31);
  // Point 0 is the oldest. Thirty frames back means 30 * 0.08 = 2.4 behind the object, and the
  // tolerance of 0.09 allows for one step more or less.
  EXPECT_NEAR(trail.GetPosition(0).x, o.transform().position().x - 30 * 0.08f, 0.09f);
  float alphaMin = 1, alphaMax = 0;
  for (const auto& v : e->render().lastDrawList().vertices) {
    alphaMin = std::min(alphaMin, v.color.a);
    alphaMax = std::max(alphaMax, v.color.a);
  }
  EXPECT_EQ(alphaMax, 1.0f);
  EXPECT_LT(alphaMin, 0.05f);

  // Come to rest (jittering by less than a pixel): once the old points have gone, the trail has
  // no length to show and draws nothing; moving again, it draws at once.
  const glm::vec3 rest = o.transform().position();
  // Sixty frames last a second, twice the trail's time, so every point from the earlier movement
  // has expired by the end.
  for (int i = 0; i < 60; ++i) {
    o.transform().SetPosition(rest + glm::vec3(i % 2 ? 1e-3f : 0.0f, 0, 0));
    e->RunFrames(1);
  }
  // The trail still holds a point at rest, so the empty draw list comes from its missing length
  // and not from a lack of points.
  EXPECT_GE(trail.positionCount(), 1);
  EXPECT_TRUE(e->render().lastDrawList().vertices.empty());
  o.transform().SetPosition(rest + glm::vec3(0.3f, 0, 0));
  e->RunFrames(1);
  EXPECT_FALSE(e->render().lastDrawList().vertices.empty());
}

}  // namespace
