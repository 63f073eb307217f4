#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/log/Log.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextureRequests.h"
#include "tests/support/WebSkip.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kW = 200, kH = 160;
// A landscape output: the 9:16 game area sits in the middle with black bars left and right.
constexpr glm::ivec4 kViewport{55, 0, 90, 160};
const Color kPaper{0.2f, 0.4f, 0.6f, 1};

constexpr uint32_t Rgb(int r, int g, int b) {
  return (uint32_t(r) << 24) | (uint32_t(g) << 16) | (uint32_t(b) << 8) | 0xFFu;
}
constexpr uint32_t kBlack = Rgb(0, 0, 0);
constexpr uint32_t kPaperPx = Rgb(51, 102, 153);
constexpr uint32_t kMagenta = Rgb(255, 0, 255);

std::string Hex(uint32_t p) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08X", p);
  return buf;
}

// Channels within a couple of steps: the software rasteriser rounds its blends.
::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance = 3) {
  for (int shift = 8; shift < 32; shift += 8) {
    const int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
    if (std::abs(a - e) > tolerance)
      return ::testing::AssertionFailure() << Hex(actual) << " is not " << Hex(expected);
  }
  return ::testing::AssertionSuccess();
}

using testsupport::Image;

void Rect(DrawList& list, int texture, float x0, float y0, float x1, float y1, Color c,
          glm::vec2 uvMax = {1, 1}) {
  const glm::vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  list.AddQuad(texture, corners, c, {0, 0}, uvMax);
}

int LinesMentioning(const std::string& text) {
  int n = 0;
  for (const auto& line : Log::Lines())
    if (line.text.find(text) != std::string::npos) ++n;
  return n;
}

// Four quadrants: white, blue / green, red — shows which way up and round a texture is drawn.
constexpr const char* kQuadrantsSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">)"
    R"(<rect x="0" y="0" width="10" height="10" fill="#ffffff"/>)"
    R"(<rect x="10" y="0" width="10" height="10" fill="#0000ff"/>)"
    R"(<rect x="0" y="10" width="10" height="10" fill="#00ff00"/>)"
    R"(<rect x="10" y="10" width="10" height="10" fill="#ff0000"/></svg>)";

class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
    ASSERT_TRUE(platform_.ok());
    backend_ = SdlPlatform::CreateHeadless(kW, kH);
    ASSERT_TRUE(backend_);
    dir_ = testsupport::FreshTempDir(
        std::string("sdl-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_FALSE(dir_.empty());
    list_.outputSize = {kW, kH};
    list_.viewport = kViewport;
    list_.clearColor = kPaper;
  }
  void TearDown() override {
    backend_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
    Log::SetEcho(true);
  }

  std::string Write(const std::string& name, const std::string& content) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }

  void DrawAndRead() {
    backend_->Draw(list_);
    ASSERT_TRUE(backend_->ReadPixels(pixels_, w_, h_));
    ASSERT_EQ(w_, kW);
    ASSERT_EQ(h_, kH);
  }
  uint32_t At(int x, int y) const { return pixels_[static_cast<size_t>(y) * w_ + x]; }

  SdlPlatform platform_;
  std::unique_ptr<SdlRenderBackend> backend_;
  fs::path dir_;
  DrawList list_;
  std::vector<uint32_t> pixels_;
  int w_ = 0, h_ = 0;
};

TEST_F(SdlBackendTest, GeometryIsBlendedAndClippedInsideTheViewportWithBlackBars) {
  EXPECT_EQ(backend_->OutputSize(), glm::ivec2(kW, kH));
  Rect(list_, -1, 0, 0, 100, 160, {1, 0, 0, 1});      // runs into the left bar
  Rect(list_, -1, 100, 0, 200, 40, {0, 1, 0, 0.5f});  // half green over paper
  const DrawVertex tri[3] = {
      {{100, 60}, {0, 0, 1, 1}}, {{200, 60}, {0, 0, 1, 1}}, {{100, 160}, {0, 0, 1, 1}}};
  const uint32_t idx[3] = {0, 1, 2};
  list_.AddTriangles(-1, tri, 3, idx, 3, true, {100, 60, 20, 20});  // only a 20 px square shows
  DrawAndRead();

  EXPECT_TRUE(Near(At(10, 80), kBlack));
  EXPECT_TRUE(Near(At(190, 20), kBlack));
  EXPECT_TRUE(Near(At(54, 80), kBlack));
  EXPECT_TRUE(Near(At(70, 80), Rgb(255, 0, 0)));
  EXPECT_TRUE(Near(At(130, 100), kPaperPx));
  EXPECT_TRUE(Near(At(120, 20), Rgb(26, 179, 77)));  // straight alpha: paper / 2 + green / 2
  EXPECT_TRUE(Near(At(110, 70), Rgb(0, 0, 255)));
  EXPECT_TRUE(Near(At(125, 70), kPaperPx));  // right of the clip rect
  EXPECT_TRUE(Near(At(110, 85), kPaperPx));  // below it
}

TEST_F(SdlBackendTest, SvgIsDrawnTheRightWayRoundAndRepeatsWhenAsked) {
  const std::string svg = Write("quadrants.svg", kQuadrantsSvg);
  // Top band: the sprite once. Bottom band: four times across, through the repeat tiling.
  Rect(list_, list_.AddTexture(Image(svg, 80, 40)), 60, 10, 140, 50, Color::White());
  Rect(list_, list_.AddTexture(Image(svg, 20, 20, true)), 60, 100, 140, 120, Color::White(),
       {4, 1});
  DrawAndRead();

  EXPECT_TRUE(Near(At(70, 20), Rgb(255, 255, 255)));
  EXPECT_TRUE(Near(At(130, 20), Rgb(0, 0, 255)));
  EXPECT_TRUE(Near(At(70, 40), Rgb(0, 255, 0)));
  EXPECT_TRUE(Near(At(130, 40), Rgb(255, 0, 0)));
  for (int tile = 0; tile < 4; ++tile) {
    const int x = 60 + tile * 20;
    SCOPED_TRACE("tile " + std::to_string(tile));
    EXPECT_TRUE(Near(At(x + 4, 104), Rgb(255, 255, 255)));
    EXPECT_TRUE(Near(At(x + 15, 104), Rgb(0, 0, 255)));
    EXPECT_TRUE(Near(At(x + 4, 115), Rgb(0, 255, 0)));
    EXPECT_TRUE(Near(At(x + 15, 115), Rgb(255, 0, 0)));
  }
}

TEST_F(SdlBackendTest, UnloadableImageShowsMagentaAndIsReportedOncePerFile) {
  struct Case {
    const char* name;
    std::optional<std::string> content;  // none: the file does not exist
  };
  const Case cases[] = {{"missing.svg", std::nullopt},
                        {"broken.svg", std::string("this is not a drawing")},
                        {"broken.png", std::string("\x89PNG garbage", 12)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.content ? Write(c.name, *c.content) : (dir_ / c.name).string();
    list_.Clear();
    Rect(list_, list_.AddTexture(Image(path, 40, 40)), 60, 60, 140, 100, Color::White());
    DrawAndRead();
    backend_->Draw(list_);  // a second frame must not repeat the message
    EXPECT_TRUE(Near(At(100, 80), kMagenta));
    EXPECT_EQ(LinesMentioning(path), 1);
  }
}

TEST_F(SdlBackendTest, TextIsDrawnInTheVertexColourAndMeasuredAsDrawn) {
  const glm::ivec2 size = backend_->MeasureText("Ink", kFont, 40);
  ASSERT_GT(size.x, 20);
  ASSERT_GT(size.y, 20);
  const glm::ivec2 two = backend_->MeasureText("Ink\nfall", kFont, 40);
  EXPECT_EQ(two.y, 2 * size.y);

  TextureRequest text;
  text.kind = TextureRequest::Kind::Text;
  text.text = "Ink";
  text.fontPath = kFont;
  text.fontPixelSize = 40;
  Rect(list_, list_.AddTexture(text), 60, 40, 60.0f + size.x, 40.0f + size.y, {1, 0, 0, 1});
  TextureRequest noFont = text;
  noFont.fontPath = (dir_ / "nofont.ttf").string();
  Rect(list_, list_.AddTexture(noFont), 60, 100, 60.0f + size.x, 100.0f + size.y, {1, 0, 0, 1});
  DrawAndRead();

  int inked = 0, offColour = 0;
  for (int y = 40; y < 40 + size.y; ++y)
    for (int x = 60; x < 60 + size.x && x < kViewport.x + kViewport.z; ++x) {
      const uint32_t p = At(x, y);
      if (Near(p, kPaperPx)) continue;
      ++inked;
      // Glyph edges blend red into paper: never more green or blue than the paper has.
      if (((p >> 16) & 0xFF) > 104 || ((p >> 8) & 0xFF) > 155) ++offColour;
    }
  EXPECT_GT(inked, 50);
  EXPECT_EQ(offColour, 0);

  // Without its font the text is left out, once reported, and measures as nothing.
  for (int y = 100; y < 100 + size.y; ++y) ASSERT_TRUE(Near(At(70, y), kPaperPx)) << y;
  EXPECT_EQ(backend_->MeasureText("Ink", noFont.fontPath, 40), glm::ivec2(0, 0));
  EXPECT_EQ(LinesMentioning(noFont.fontPath), 1);
}

TEST_F(SdlBackendTest, TextsNoLongerDrawnAreDropped) {
  TextureRequest text;
  text.kind = TextureRequest::Kind::Text;
  text.fontPath = kFont;
  text.fontPixelSize = 12;
  // A running timer: a new string every frame must not keep every texture it ever made.
  for (int frame = 0; frame < 400; ++frame) {
    list_.Clear();
    text.text = std::to_string(frame);
    Rect(list_, list_.AddTexture(text), 60, 60, 90, 75, Color::White());
    backend_->Draw(list_);
  }
  EXPECT_LT(backend_->CachedTextureCount(), 200u);
  EXPECT_GT(backend_->CachedTextureCount(), 0u);
}

TEST_F(SdlBackendTest, ScreenshotIsAPngOfTheLastFrame) {
  Rect(list_, -1, 60, 10, 100, 80, {1, 0.5f, 0, 1});
  Rect(list_, -1, 100, 80, 140, 150, {0, 0.25f, 1, 1});
  DrawAndRead();
  const std::vector<uint32_t> frame = pixels_;
  const std::string shot = (dir_ / "shots" / "frame.png").string();
  ASSERT_TRUE(backend_->SaveScreenshot(shot));
  EXPECT_EQ(backend_->ImageSize(shot), glm::ivec2(kW, kH));

  // Draw the file back over the whole output: it must match what was on screen.
  DrawList again;
  again.outputSize = {kW, kH};
  again.viewport = {0, 0, kW, kH};
  Rect(again, again.AddTexture(Image(shot)), 0, 0, kW, kH, Color::White());
  backend_->Draw(again);
  ASSERT_TRUE(backend_->ReadPixels(pixels_, w_, h_));
  int differing = 0;
  for (size_t i = 0; i < frame.size(); ++i)
    if (!Near(pixels_[i], frame[i], 1)) ++differing;
  EXPECT_EQ(differing, 0);
}

// The window and a headless run must agree on every sprite's size: visibility, and so lost
// water, depends on it.
TEST_F(SdlBackendTest, SvgSizeIsTheSameHeadlessAndInTheWindow) {
  struct Case {
    const char* attributes;
    glm::ivec2 size;
  };
  const Case cases[] = {
      {R"(width="40" height="20")", {40, 20}},
      {R"(width="10.4" height="20.4")", {11, 21}},  // the rasteriser's surface rounds up
      {R"(viewBox="0 0 30 60")", {30, 60}},
      {R"(viewBox="0 0 30.2 40.7")", {31, 41}},
      {R"(stroke-width="3" width="64px" height="32px" viewBox="0 0 8 4")", {64, 32}},
      {R"(width="100%" height="100%" viewBox="0,0,12.5,34")", {13, 34}},
      {R"(width="96" viewBox="0 0 20 10")", {96, 48}},
      {R"(width="1in" height="72pt")", {96, 96}},
      {R"(width="1cm" height="6pc")", {38, 96}},
      {R"(width="10em" height="5em" viewBox="0 0 12 8")", {12, 8}},  // no font here: the box
      {R"(width="10em" height="5em")", {0, 0}},
      {R"(fill="red")", {0, 0}},
      {R"(width="1e30" height="10")", {0, 0}},  // beyond any surface (and beyond int)
      {R"(width="1e39" viewBox="0 0 1 1")", {0, 0}},
  };
  Resources resources(dir_);
  fs::create_directories(dir_ / "sprites");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    std::string name = "s";  // built up: GCC 12 warns falsely on "s" + std::to_string(n) at -O3
    name += std::to_string(n++);
    const std::string path = Write("sprites/" + name + ".svg",
                                   std::string("<?xml version=\"1.0\"?>\n<!-- <svgx> -->\n<svg "
                                               "xmlns=\"http://www.w3.org/2000/svg\" ") +
                                       c.attributes + "><rect width=\"1\" height=\"1\"/></svg>");
    EXPECT_EQ(backend_->ImageSize(path), c.size);
    std::string error;
    const auto sprite = Sprite::Load(resources, name, error);
    ASSERT_TRUE(sprite);
    if (c.size.x > 0) {
      EXPECT_EQ(sprite->PixelSize(nullptr), c.size) << "headless";
      EXPECT_EQ(sprite->PixelSize(backend_.get()), c.size) << "windowed";
    } else {
      EXPECT_TRUE(sprite->missing()) << "a picture without a size draws as the magenta box";
    }
  }
  EXPECT_EQ(backend_->ImageSize((dir_ / "none.png").string()), glm::ivec2(0, 0));
}

// Sets an environment variable for one test: the audio driver SDL picks.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// One second of 16-bit mono silence.
std::string SilentWav() {
  const uint32_t rate = 44100, bytes = rate * 2;
  std::string w;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back(char((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](uint16_t v) {
    w.push_back(char(v & 0xFF));
    w.push_back(char(v >> 8));
  };
  w += "RIFF";
  u32(36 + bytes);
  w += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  w += "data";
  u32(bytes);
  w.append(bytes, '\0');
  return w;
}

TEST_F(SdlBackendTest, WithoutAnAudioDeviceSoundIsSilentAndSaidOnce) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  SdlAudioBackend audio;
  EXPECT_FALSE(audio.available());
  const std::string wav = Write("pour.wav", SilentWav());
  const int voice = audio.Play(wav, 1.0f, true);
  EXPECT_EQ(voice, -1);
  EXPECT_FALSE(audio.IsPlaying(voice));
  audio.SetVolume(voice, 0.5f);
  audio.Stop(voice);
  audio.Play(wav, 1.0f, false);
  // A machine without sound is ordinary: one info line, nothing at the default level.
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_EQ(Log::Lines()[0].level, LogLevel::Info);
  EXPECT_TRUE(Log::Lines()[0].text.starts_with("no audio")) << Log::Lines()[0].text;
}

TEST_F(SdlBackendTest, AStoppedVoiceNeverControlsTheSoundThatReusesItsChannel) {
  INKFALL_SKIP_UNDER_NODE("needs an audio device (SDL's dummy driver is not built for the web)");
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  SdlAudioBackend audio;
  ASSERT_TRUE(audio.available());
  const std::string wav = Write("pour.wav", SilentWav());
  const int first = audio.Play(wav, 1.0f, true);
  ASSERT_GE(first, 0);
  EXPECT_TRUE(audio.IsPlaying(first));
  audio.Stop(first);
  EXPECT_FALSE(audio.IsPlaying(first));

  const int second = audio.Play(wav, 0.5f, true);
  ASSERT_GE(second, 0);
  EXPECT_NE(second, first);
  audio.Stop(first);
  audio.SetVolume(first, 0.0f);
  EXPECT_TRUE(audio.IsPlaying(second));
  EXPECT_FALSE(audio.IsPlaying(first));

  const std::string missing = (dir_ / "missing.wav").string();
  EXPECT_EQ(audio.Play(missing, 1.0f, false), -1);
  EXPECT_EQ(audio.Play(missing, 1.0f, false), -1);
  EXPECT_EQ(LinesMentioning(missing), 1);
}

// A drawn line's pieces (one two-point line per segment, each from its segment back to the one
// before, round caps) through the real rasteriser, at the game's 100 pixels a unit: every pixel
// within half the width of the path is ink, every pixel further out is paper. Straight runs
// of pieces show no seam, bends no notch, and the caps at the two ends still reach past them.
TEST_F(SdlBackendTest, DrawnLinePiecesAreOneStrokeOnScreen) {
  constexpr int kSide = 360, kTall = 640;
  Engine e;
  e.screen().width = kSide;
  e.screen().height = kTall;
  auto owned = SdlPlatform::CreateHeadless(kSide, kTall);
  ASSERT_TRUE(owned);
  SdlRenderBackend& backend = *owned;
  e.SetRenderBackend(std::move(owned));
  GameObject& eye = e.CreateObject("Camera");
  eye.SetTag("MainCamera");
  eye.transform().SetPosition({0, 0, -10});
  auto& camera = eye.AddComponent<Camera>();
  camera.orthographicSize = 3.2f;  // 100 pixels a unit
  camera.backgroundColor = Color::White();

  // A slanted straight run of pieces, bends of 30 and 100 degrees, then a curve of pieces as
  // short as a stroke stores them (0.02 apart, two pixels).
  std::vector<glm::vec2> path;
  for (int i = 0; i <= 12; ++i)
    path.push_back(glm::vec2(-1.5f, 1.0f) + glm::vec2(0.1317f, -0.0441f) * float(i));
  path.push_back(path.back() + glm::vec2(0.1f, -0.1732f) * 1.4f);
  path.push_back(path.back() + glm::vec2(-0.6f, -0.35f));
  for (int i = 1; i <= 80; ++i) {
    const float a = 3.5f - 0.03f * float(i);
    path.push_back(path.back() + 0.02f * glm::vec2(std::cos(a), std::sin(a)));
  }
  const float width = 0.2f;
  GameObject& line = e.CreateObject("Line");
  for (size_t i = 1; i < path.size(); ++i) {
    auto& piece = e.CreateObject("Collider", &line).AddComponent<LineRenderer>();
    piece.SetPositions({glm::vec3(path[i], 0), glm::vec3(path[i - 1], 0)});
    piece.SetWidth(width, width);
    piece.SetColors(Color::Black(), Color::Black());
    piece.numCapVertices = 90;
    piece.sortingOrder = 3;
  }
  e.RunFrames(1);
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(backend.ReadPixels(px, w, h));
  ASSERT_EQ(w, kSide);

  auto distance = [&](glm::vec2 p) {
    float best = 1e9f;
    for (size_t i = 1; i < path.size(); ++i) {
      const glm::vec2 a = path[i - 1], d = path[i] - a;
      const float t = std::clamp(glm::dot(p - a, d) / glm::dot(d, d), 0.0f, 1.0f);
      best = std::min(best, glm::length(p - (a + d * t)));
    }
    return best;
  };
  // The software rasteriser puts vertices on whole pixels: the pixel and a half either side of
  // the edge are its to round.
  const float margin = 0.015f;
  int ink = 0, wrong = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const glm::vec2 world((x + 0.5f - kSide / 2.0f) / 100.0f, (kTall / 2.0f - y - 0.5f) / 100.0f);
      const float d = distance(world);
      if (std::abs(d - width / 2) < margin) continue;
      const bool inside = d < width / 2;
      ink += inside;
      const uint32_t got = px[static_cast<size_t>(y) * w + x];
      if (!Near(got, inside ? kBlack : Rgb(255, 255, 255)) && ++wrong <= 5)
        ADD_FAILURE() << "pixel " << x << ", " << y << " (" << d << " from the path) is "
                      << Hex(got);
    }
  EXPECT_GT(ink, 6000);  // about 4.5 units of a 20 px stroke
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace engine
