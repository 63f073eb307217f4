#include "engine/platform/sdl/SdlRenderBackend.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "engine/log/Log.h"
#include "engine/platform/sdl/SdlHandles.h"
#include "engine/platform/sdl/SdlTextureCache.h"
#include "engine/platform/sdl/StderrMute.h"

namespace engine {
namespace {

// A triangle asking for more tiles than this is drawn unwrapped: it is a data mistake, and
// splitting it would stall the frame.
constexpr int kMaxTilesPerTriangle = 4096;
// Texture coordinates this close to a whole number count as on it (float noise from layout).
constexpr float kUvSnap = 1e-4f;

// Rounds to the nearest byte and clamps both ends: 0.5 gives 0.5 * 255 + 0.5 = 128. The first test
// is negated so that NaN, which fails the comparison, lands on 0 and does not reach the cast.
Uint8 ToByte(float v) {
  if (!(v > 0.0f)) return 0;  // also NaN
  if (v >= 1.0f) return 255;
  return static_cast<Uint8>(v * 255.0f + 0.5f);
}

SDL_Color ToSdl(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// A vertex with everything interpolated when a triangle is cut along tile edges.
struct TileVertex {
  float x, y, r, g, b, a, u, v;
  float Axis(int axis) const { return axis == 0 ? u : v; }
};

TileVertex Lerp(const TileVertex& p, const TileVertex& q, float t) {
  auto l = [t](float a, float b) { return a + (b - a) * t; };
  return {l(p.x, q.x), l(p.y, q.y), l(p.r, q.r), l(p.g, q.g),
          l(p.b, q.b), l(p.a, q.a), l(p.u, q.u), l(p.v, q.v)};
}

// Keeps the part of a convex polygon where the u (axis 0) or v (axis 1) coordinate is on the
// kept side of bound.
void ClipPolygon(std::vector<TileVertex>& poly, std::vector<TileVertex>& scratch, int axis,
                 float bound, bool keepGreater) {
  scratch.clear();
  const size_t n = poly.size();
  // Each step handles the edge from prev to cur, starting with the one from the last corner to the
  // first. dp and dc are distances to the bound, negative on the dropped side. Where the signs
  // differ the edge is cut at dp / (dp - dc): dp = -0.5 and dc = 1.5 give -0.5 / -2 = 0.25 of the
  // way. The divisor cannot be zero there, as one distance is negative and the other is not. An
  // empty polygon stays empty.
  for (size_t i = 0; i < n; ++i) {
    const TileVertex& prev = poly[(i + n - 1) % n];
    const TileVertex& cur = poly[i];
    const float dp = keepGreater ? prev.Axis(axis) - bound : bound - prev.Axis(axis);
    const float dc = keepGreater ? cur.Axis(axis) - bound : bound - cur.Axis(axis);
    if (dc >= 0) {
      if (dp < 0) scratch.push_back(Lerp(prev, cur, dp / (dp - dc)));
      scratch.push_back(cur);
    } else if (dp >= 0) {
      scratch.push_back(Lerp(prev, cur, dp / (dp - dc)));
    }
  }
  poly.swap(scratch);
}

// SDL draws texture coordinates clamped to 0..1, so a repeating texture is drawn by cutting each
// triangle at whole-number u and v lines and shifting every piece back into 0..1.
class RepeatTiler {
 public:
  void Clear() {
    vertices.clear();
    indices.clear();
  }

  // False when the triangle would need too many tiles or lies too far out (it is left out).
  bool AddTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    const DrawVertex* tri[3] = {&a, &b, &c};
    float umin = a.uv.x, umax = a.uv.x, vmin = a.uv.y, vmax = a.uv.y;
    for (const DrawVertex* p : tri) {
      umin = std::min(umin, p->uv.x);
      umax = std::max(umax, p->uv.x);
      vmin = std::min(vmin, p->uv.y);
      vmax = std::max(vmax, p->uv.y);
    }
    // Far from the origin a float can no longer tell neighbouring tiles apart.
    constexpr float kFar = 1e6f;
    if (!(umin > -kFar && umax < kFar && vmin > -kFar && vmax < kFar)) return false;  // or NaN
    // The snap keeps float noise from adding a cell: for u from 0 to 2.00005, i0 is 0 and i1 is
    // ceil(1.99995) - 1 = 1, so two columns and not three. If u is 1 at all three corners, i1
    // would come out as 0; the max lifts it to i0 = 1 so that one column remains.
    const int i0 = static_cast<int>(std::floor(umin + kUvSnap));
    const int j0 = static_cast<int>(std::floor(vmin + kUvSnap));
    const int i1 = std::max(i0, static_cast<int>(std::ceil(umax - kUvSnap)) - 1);
    const int j1 = std::max(j0, static_cast<int>(std::ceil(vmax - kUvSnap)) - 1);
    // Counted in 64 bits, because each side can reach about two million cells and the product
    // would overflow an int. The count covers the whole bounding box, including cells the triangle
    // itself misses.
    if (int64_t{i1 - i0 + 1} * (j1 - j0 + 1) > kMaxTilesPerTriangle) return false;

    for (int ci = i0; ci <= i1; ++ci) {
      for (int cj = j0; cj <= j1; ++cj) {
        const float i = static_cast<float>(ci), j = static_cast<float>(cj);
        poly_.clear();
        for (const DrawVertex* p : tri)
          poly_.push_back({p->position.x, p->position.y, p->color.r, p->color.g, p->color.b,
                           p->color.a, p->uv.x, p->uv.y});
        // The outer cells of the range keep everything beyond their edge: snapped slivers.
        if (ci > i0) ClipPolygon(poly_, scratch_, 0, i, true);
        if (ci < i1) ClipPolygon(poly_, scratch_, 0, i + 1.0f, false);
        if (cj > j0) ClipPolygon(poly_, scratch_, 1, j, true);
        if (cj < j1) ClipPolygon(poly_, scratch_, 1, j + 1.0f, false);
        // The cuts above leave the part of the triangle inside this cell; a cell of the bounding
        // box that the triangle misses can end with fewer than three corners.
        if (poly_.size() < 3) continue;
        const int base = static_cast<int>(vertices.size());
        for (const TileVertex& t : poly_) {
          const SDL_Color col{ToByte(t.r), ToByte(t.g), ToByte(t.b), ToByte(t.a)};
          vertices.push_back({{t.x, t.y},
                              col,
                              {std::clamp(t.u - i, 0.0f, 1.0f), std::clamp(t.v - j, 0.0f, 1.0f)}});
        }
        // Cutting a convex shape keeps it convex, so a fan from the first corner fills it: five
        // corners give (0,1,2), (0,2,3) and (0,3,4). Adding base is needed because vertices
        // already holds the earlier pieces.
        for (int k = 1; k + 1 < static_cast<int>(poly_.size()); ++k) {
          indices.push_back(base);
          indices.push_back(base + k);
          indices.push_back(base + k + 1);
        }
      }
    }
    return true;
  }

  // Both lists grow across AddTriangle calls until Clear, so one command's pieces go to SDL in a
  // single call.
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

 private:
  std::vector<TileVertex> poly_, scratch_;
};

// False also when the overlap has no area; callers use out only after a true result.
bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
  return SDL_IntersectRect(&a, &b, &out) == SDL_TRUE && out.w > 0 && out.h > 0;
}

}  // namespace

struct SdlRenderBackend::Impl {
  Mode mode = Mode::Headless;
  // Set once SDL_InitSubSystem has succeeded, so the destructor gives back exactly what was taken.
  bool ownsVideo = false;
  WindowPtr window;
  // Headless target. The software renderer draws into it without owning it, so it must outlive the
  // renderer.
  SurfacePtr surface;
  RendererPtr renderer;
  std::unique_ptr<SdlTextureCache> cache;

  // Windowed: the frame is kept so a screenshot after Present can draw it again.
  DrawList last;
  bool hasFrame = false;
  bool presented = false;

  std::vector<SDL_Vertex> vertices;  // one command's, as SDL takes them
  std::vector<int> indices;
  RepeatTiler tiler;
  std::set<std::string> warned;

  // Also runs when an Open function gives up halfway: parts not yet made are null and resetting
  // them does nothing. The video system goes last because the window depends on it.
  ~Impl() {
    cache.reset();  // textures before the renderer they belong to
    renderer.reset();
    window.reset();
    surface.reset();
    if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // The whole text is the key, so a problem that recurs every frame is logged once, while failures
  // with different SDL messages each get their own line.
  void WarnOnce(const std::string& message) {
    if (warned.insert(message).second) Log::warning(message);
  }

  glm::ivec2 OutputSize() const {
    int w = 0, h = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer.get(), &w, &h);
    return {w, h};
  }

  void DrawFrame(const DrawList& list);
  void DrawOne(const DrawList& list, const DrawCommand& cmd, const SDL_Rect& view);
};

void SdlRenderBackend::Impl::DrawFrame(const DrawList& list) {
  SDL_Renderer* r = renderer.get();
  const glm::ivec2 out = OutputSize();
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  // Letterbox bars are black; the game's area gets the clear colour.
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_Rect view;
  const SDL_Rect whole{0, 0, out.x, out.y};
  const SDL_Rect asked{list.viewport.x, list.viewport.y, list.viewport.z, list.viewport.w};
  // A viewport that sticks out is trimmed: on a 1080x1920 output, one at y 100 with height 1900
  // becomes 1820 high. One that lies wholly outside leaves a black frame.
  if (Intersect(whole, asked, view)) {
    const SDL_Color c = ToSdl(list.clearColor);
    // Blending is on, so a clear colour with alpha below 1 mixes with the black underneath.
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(r, &view);

    // Nothing spills into the bars: every command is clipped to the viewport.
    for (const DrawCommand& cmd : list.commands) DrawOne(list, cmd, view);
    SDL_RenderSetClipRect(r, nullptr);
  }
  // A software surface has no present: draw the queued commands into it now.
  if (mode == Mode::Headless) SDL_RenderFlush(r);
  // Comes after the commands, which have by now marked their textures as used in this frame. A
  // redraw started by ReadPixels counts as a frame here too.
  cache->EndFrame();
}

void SdlRenderBackend::Impl::DrawOne(const DrawList& list, const DrawCommand& cmd,
                                     const SDL_Rect& view) {
  // The index scan below starts by reading idx[0], so an empty command has to leave here.
  if (cmd.indexCount == 0) return;
  // Added in 64 bits so that a large firstIndex cannot wrap round to a small sum and pass the
  // test.
  if (uint64_t{cmd.firstIndex} + cmd.indexCount > list.indices.size()) {
    WarnOnce("draw command indices out of range; command skipped");
    return;
  }
  // Stays null for a negative texture index or a request of kind None; the geometry is then drawn
  // in its vertex colours alone.
  SDL_Texture* texture = nullptr;
  bool repeat = false;
  if (cmd.texture >= 0) {
    if (cmd.texture >= static_cast<int>(list.textures.size())) {
      WarnOnce("draw command texture out of range; command skipped");
      return;
    }
    const TextureRequest& request = list.textures[cmd.texture];
    if (request.kind != TextureRequest::Kind::None) {
      texture = cache->Get(request);
      if (!texture) return;  // text without a font: nothing to show
      repeat = request.repeat;
    }
  }
  SDL_Rect clip = view;
  if (cmd.clip) {
    const SDL_Rect asked{cmd.clipRect.x, cmd.clipRect.y, cmd.clipRect.z, cmd.clipRect.w};
    // The texture was fetched before this test, so a command that is clipped away still keeps its
    // texture in the cache.
    if (!Intersect(view, asked, clip)) return;
  }
  SDL_Renderer* r = renderer.get();
  SDL_RenderSetClipRect(r, &clip);

  const uint32_t* idx = list.indices.data() + cmd.firstIndex;
  const int count = static_cast<int>(cmd.indexCount);
  // lo and hi span the vertices this command touches. Checking hi alone covers every index, and
  // the plain path below copies just that span from the shared vertex list.
  uint32_t lo = idx[0], hi = idx[0];
  for (int i = 1; i < count; ++i) {
    lo = std::min(lo, idx[i]);
    hi = std::max(hi, idx[i]);
  }
  if (hi >= list.vertices.size()) {
    WarnOnce("draw command vertex index out of range; command skipped");
    return;
  }
  bool wraps = false;
  if (repeat && texture) {
    // Looks at the whole span, including vertices no index names; such a vertex can at worst send
    // the command down the slower tiling path.
    for (uint32_t i = lo; i <= hi && !wraps; ++i) {
      const glm::vec2 uv = list.vertices[i].uv;
      wraps = uv.x < -kUvSnap || uv.y < -kUvSnap || uv.x > 1 + kUvSnap || uv.y > 1 + kUvSnap;
    }
  }
  int result = 0;
  if (wraps) {
    tiler.Clear();
    for (int i = 0; i + 2 < count; i += 3) {
      if (!tiler.AddTriangle(list.vertices[idx[i]], list.vertices[idx[i + 1]],
                             list.vertices[idx[i + 2]]))
        WarnOnce("a repeating texture asks for too many tiles; triangle left out");
    }
    if (!tiler.indices.empty())
      result = SDL_RenderGeometry(r, texture, tiler.vertices.data(),
                                  static_cast<int>(tiler.vertices.size()), tiler.indices.data(),
                                  static_cast<int>(tiler.indices.size()));
  } else {
    // SDL refuses a whole call if any vertex it is given has a texture coordinate outside 0..1:
    // hand it only this command's vertices, clamped.
    vertices.clear();
    for (uint32_t i = lo; i <= hi; ++i) {
      const DrawVertex& v = list.vertices[i];
      vertices.push_back({{v.position.x, v.position.y},
                          ToSdl(v.color),
                          {std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)}});
    }
    indices.resize(count);
    // Indices are shifted to match the copied span: 10, 12, 11 with lo = 10 become 0, 2, 1.
    for (int i = 0; i < count; ++i) indices[i] = static_cast<int>(idx[i] - lo);
    result = SDL_RenderGeometry(r, texture, vertices.data(), static_cast<int>(vertices.size()),
                                indices.data(), count);
  }
  if (result != 0) WarnOnce(std::string("drawing failed: ") + SDL_GetError());
}

SdlRenderBackend::SdlRenderBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlRenderBackend::~SdlRenderBackend() = default;

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::OpenWindow(const WindowOptions& options) {
  auto impl = std::make_unique<Impl>();
  impl->mode = Mode::Windowed;
  int started = 0;
  {
    // The display libraries SDL tries in turn each complain when their server is not there.
    StderrMute mute;
    started = SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  if (started != 0) {
    Log::error(std::string("cannot start video: ") + SDL_GetError());
    return nullptr;
  }
  impl->ownsVideo = true;
  // With no display server SDL falls back to drivers that show nothing: a window nobody sees is
  // a failure, unless that driver was asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  Log::debug("video driver: " + driver);
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") &&
      !(asked && driver == asked)) {
    Log::error("cannot start video: no display (only SDL's \"" + driver + "\" driver)");
    return nullptr;
  }
  impl->window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, std::max(1, options.width),
                                      std::max(1, options.height),
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!impl->window) {
    Log::error(std::string("cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  if (!options.icon.empty()) {
    if (SurfacePtr icon{IMG_Load(options.icon.c_str())})
      SDL_SetWindowIcon(impl->window.get(), icon.get());
    else
      Log::warning("no window icon: " + options.icon + " (" + IMG_GetError() + ")");
  }
  const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  impl->renderer.reset(
      SDL_CreateRenderer(impl->window.get(), -1, SDL_RENDERER_ACCELERATED | vsync));
  if (!impl->renderer) {
    Log::warning(std::string("no accelerated renderer (") + SDL_GetError() +
                 "); drawing in software");
    impl->renderer.reset(SDL_CreateRenderer(impl->window.get(), -1, SDL_RENDERER_SOFTWARE | vsync));
    if (!impl->renderer)
      impl->renderer.reset(SDL_CreateRenderer(impl->window.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!impl->renderer) {
    Log::error(std::string("cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  impl->cache = std::make_unique<SdlTextureCache>(*impl->renderer);
  return std::make_unique<SdlRenderBackend>(std::move(impl));
}

// Needs no display: it does not start the video system, and drawing goes to a surface in memory.
std::unique_ptr<SdlRenderBackend> SdlRenderBackend::OpenHeadless(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::error("cannot render headless at " + std::to_string(width) + "x" + std::to_string(height));
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->mode = Mode::Headless;
  impl->surface.reset(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (impl->surface) impl->renderer.reset(SDL_CreateSoftwareRenderer(impl->surface.get()));
  if (!impl->renderer) {
    Log::error(std::string("cannot create a software renderer: ") + SDL_GetError());
    return nullptr;
  }
  impl->cache = std::make_unique<SdlTextureCache>(*impl->renderer);
  return std::make_unique<SdlRenderBackend>(std::move(impl));
}

SdlRenderBackend::Mode SdlRenderBackend::mode() const { return impl_->mode; }

glm::ivec2 SdlRenderBackend::OutputSize() const { return impl_->OutputSize(); }

// A new frame is in the back buffer, so reading it needs no redraw until the next Present. Only a
// window needs the copy, since a headless surface keeps its pixels.
void SdlRenderBackend::Draw(const DrawList& list) {
  impl_->DrawFrame(list);
  impl_->hasFrame = true;
  impl_->presented = false;
  if (impl_->mode == Mode::Windowed) impl_->last = list;
}

void SdlRenderBackend::Present() {
  if (impl_->mode != Mode::Windowed) return;
  SDL_RenderPresent(impl_->renderer.get());
  impl_->presented = true;
}

bool SdlRenderBackend::ReadPixels(std::vector<uint32_t>& rgba, int& width, int& height) {
  if (!impl_->hasFrame) {
    Log::error("no frame has been drawn to read back");
    return false;
  }
  // After a present the window's back buffer is undefined: draw the kept frame again.
  if (impl_->mode == Mode::Windowed && impl_->presented) impl_->DrawFrame(impl_->last);
  // The buffer holds the frame again, so a second read without a Present in between does not
  // redraw.
  impl_->presented = false;
  const glm::ivec2 size = impl_->OutputSize();
  width = size.x;
  height = size.y;
  rgba.assign(static_cast<size_t>(width) * height, 0);
  if (width <= 0 || height <= 0 ||
      SDL_RenderReadPixels(impl_->renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA8888, rgba.data(),
                           width * 4) != 0) {
    Log::error(std::string("cannot read back the frame: ") + SDL_GetError());
    return false;
  }
  // In this format alpha is the lowest byte: 0x11223300 becomes 0x112233FF.
  for (uint32_t& p : rgba) p |= 0xFFu;  // the frame is opaque whatever the target's alpha holds
  return true;
}

bool SdlRenderBackend::SaveScreenshot(const std::string& path) {
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  if (!ReadPixels(pixels, w, h)) return false;
  // The surface borrows the pixel memory instead of copying it. It is declared after pixels and so
  // is destroyed first.
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA8888));
  std::error_code ec;
  const auto parent = std::filesystem::path(path).parent_path();
  // The error code is not checked here: if the folder cannot be made, the save below fails and
  // logs. A bare file name has no parent and skips this.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    Log::error("cannot save screenshot " + path + ": " + SDL_GetError());
    return false;
  }
  return true;
}

glm::ivec2 SdlRenderBackend::MeasureText(const std::string& text, const std::string& fontPath,
                                         int pixelSize) {
  return impl_->cache->MeasureText(text, fontPath, pixelSize);
}

glm::ivec2 SdlRenderBackend::ImageSize(const std::string& path) {
  return impl_->cache->ImageSize(path);
}

// A 540x960 window with a 1080x1920 output gives {2, 2}. Without a window, or when either size is
// zero, the scale is 1, which also avoids dividing by zero.
glm::vec2 SdlRenderBackend::WindowToOutputScale() const {
  if (!impl_->window) return {1.0f, 1.0f};
  int w = 0, h = 0;
  SDL_GetWindowSize(impl_->window.get(), &w, &h);
  const glm::ivec2 out = impl_->OutputSize();
  if (w <= 0 || h <= 0 || out.x <= 0 || out.y <= 0) return {1.0f, 1.0f};
  return {static_cast<float>(out.x) / w, static_cast<float>(out.y) / h};
}

size_t SdlRenderBackend::CachedTextureCount() const { return impl_->cache->size(); }

}  // namespace engine
