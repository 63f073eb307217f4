/*
 * Draws a string as one textured quad. DrawUi works out the pixel size from the canvas and object
 * scales, measures the text, shrinks it to the box if needed, aligns it and queues a texture
 * request with the quad. The font name is turned into a file on first use and kept until SetFont
 * changes it; measuring and drawing share that path and pixel size, so the quad matches the
 * glyphs.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/RenderBackend.h"

namespace engine {
namespace {
// Indexed by the enum's value, so the order must match Text::Alignment.
constexpr const char* kAlignmentNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                           "MiddleLeft", "MiddleCenter", "MiddleRight",
                                           "LowerLeft",  "LowerCenter",  "LowerRight"};
}  // namespace

const char* AlignmentName(Text::Alignment a) { return kAlignmentNames[static_cast<int>(a)]; }

void FieldCodec<Text::Alignment>::Read(const Json& j, LoadContext& ctx, Text::Alignment& v) {
  if (j.is_string()) {
    for (int i = 0; i < 9; ++i)
      if (j.get<std::string>() == kAlignmentNames[i]) {
        v = static_cast<Text::Alignment>(i);
        return;
      }
  }
  ctx.Fail("expected an alignment such as \"MiddleCenter\" or \"UpperLeft\"");
}

void Text::Reflect(TypeBuilder<Text>& t) {
  t.Base<Graphic>()
      .Field("text", &Text::text)
      .Property<std::string>(
          "font", [](const Text& x) { return x.font(); },
          [](Text& x, std::string f) { x.SetFont(std::move(f)); })
      .Field("fontSize", &Text::fontSize, kFontSize)
      .Field("alignment", &Text::alignment);
}

void Text::SetFont(std::string name) {
  font_ = std::move(name);
  resolved_ = false;
}

const std::string& Text::fontPath() const {
  if (resolved_) return fontPath_;
  // Set before the search, so a missing font warns once per SetFont instead of on every draw.
  resolved_ = true;
  fontPath_ = kDefaultFont;
  if (font_.empty()) return fontPath_;
  namespace fs = std::filesystem;
  const fs::path fonts = engine().resources().contentDir() / "fonts";
  const fs::path candidates[] = {fonts / font_, fonts / (font_ + ".ttf"),
                                 fs::path(kFontDir) / (font_ + ".ttf")};
  // With an error code, a path that can't be checked counts as not found instead of throwing.
  std::error_code ec;
  for (const auto& c : candidates)
    if (fs::is_regular_file(c, ec)) {
      fontPath_ = c.string();
      return fontPath_;
    }
  Log::warning("font \"" + font_ + "\" not found in " + fonts.string() + " (text on " +
               gameObject().Path() + "); using " + kDefaultFont);
  return fontPath_;
}

void Text::DrawUi(UiDrawContext& ctx) {
  if (text.empty() || ctx.rect.empty()) return;
  // A scaled object (or parent) shows its text scaled too, as it does its rectangle.
  float objectScale = 1.0f;
  // Stops below the canvas object, whose own scale is left out. Font size 40, canvas scale 0.5 and
  // an object scale of 2 give 40 pixels; a mirrored object still gets a positive size.
  for (const GameObject* o = &gameObject(); o && o != &ctx.canvas.gameObject(); o = o->parent())
    objectScale *= std::abs(o->transform().localScale().y);
  const int pixelSize = std::max(
      1, static_cast<int>(std::lround(static_cast<float>(fontSize) * ctx.scale * objectScale)));
  glm::vec2 size;
  if (RenderBackend* backend = engine().renderBackend()) {
    size = glm::vec2(backend->MeasureText(text, fontPath(), pixelSize));
  } else {
    // With no backend the width is a guess of half the pixel size per byte: 4 bytes at 40 give 80
    // by 40.
    size = {static_cast<float>(text.size()) * pixelSize * 0.5f, static_cast<float>(pixelSize)};
  }
  if (size.x <= 0 || size.y <= 0) return;
  // Rasterised at the size it is shown; only a text too big for its box is scaled down.
  const float fit = std::min({1.0f, ctx.rect.width() / size.x, ctx.rect.height() / size.y});
  // One factor for both sides keeps the glyphs' shape: 300 by 40 in a box 150 by 100 becomes 150
  // by 20.
  size *= fit;

  // The enum runs row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2 gives hx 1 and 5 / 3
  // = 1 gives vy 0.5.
  const int a = static_cast<int>(alignment);
  const float hx = (a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
  const float vy = (a / 3) * 0.5f;  // 0 upper, 0.5 middle, 1 lower
  // Whole pixels keep the glyphs sharp.
  const glm::vec2 topLeft =
      glm::round(glm::vec2{ctx.rect.min.x + (ctx.rect.width() - size.x) * hx,
                           ctx.rect.min.y + (ctx.rect.height() - size.y) * vy});
  const glm::vec2 corners[4] = {topLeft, topLeft + glm::vec2(size.x, 0), topLeft + size,
                                topLeft + glm::vec2(0, size.y)};
  TextureRequest request;
  request.kind = TextureRequest::Kind::Text;
  request.text = text;
  request.fontPath = fontPath();
  request.fontPixelSize = pixelSize;
  ctx.list.AddQuad(ctx.list.AddTexture(request), corners, drawColor());
}

}  // namespace engine
