#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
namespace {
constexpr Color kMissing{1.0f, 0.0f, 1.0f, 1.0f};
}  // namespace

const char* ImageTypeName(Image::Type t) { return t == Image::Type::Filled ? "Filled" : "Simple"; }

const char* FillMethodName(Image::FillMethod m) {
  switch (m) {
    case Image::FillMethod::Horizontal:
      return "Horizontal";
    case Image::FillMethod::Vertical:
      return "Vertical";
    case Image::FillMethod::Radial360:
      return "Radial360";
  }
  return "Horizontal";
}

void FieldCodec<Image::Type>::Read(const Json& j, LoadContext& ctx, Image::Type& v) {
  const std::string s = j.is_string() ? j.get<std::string>() : "";
  if (s == "Simple")
    v = Image::Type::Simple;
  else if (s == "Filled")
    v = Image::Type::Filled;
  else
    ctx.Fail("expected \"Simple\" or \"Filled\"");
}

void FieldCodec<Image::FillMethod>::Read(const Json& j, LoadContext& ctx, Image::FillMethod& v) {
  const std::string s = j.is_string() ? j.get<std::string>() : "";
  for (auto m :
       {Image::FillMethod::Horizontal, Image::FillMethod::Vertical, Image::FillMethod::Radial360})
    if (s == FillMethodName(m)) {
      v = m;
      return;
    }
  ctx.Fail("expected \"Horizontal\", \"Vertical\" or \"Radial360\"");
}

void Image::Reflect(TypeBuilder<Image>& t) {
  t.Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("imageType", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect)
      .Property<float>(
          "fillAmount", [](const Image& i) { return i.fillAmount(); },
          [](Image& i, float v) { i.SetFillAmount(v); });
}

void Image::SetFillAmount(float amount) {
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::DrawUi(UiDrawContext& ctx) {
  PixelRect rect = ctx.rect;
  if (rect.empty()) return;
  const Sprite* s = shownSprite().get();
  if (preserveAspect && s) {
    const glm::vec2 natural(s->PixelSize(engine().renderBackend()));
    if (natural.x > 0 && natural.y > 0) {
      const float k = std::min(rect.width() / natural.x, rect.height() / natural.y);
      const glm::vec2 size = natural * k;
      rect.min = rect.center() - size * 0.5f;
      rect.max = rect.min + size;
    }
  }
  // A sprite whose file is missing shows as a magenta box, as in the world.
  const bool missing = s && s->missing();
  const int texture = s && !missing ? ctx.list.AddTexture(s->Request(rect.size())) : -1;
  const float f = type == Type::Filled ? fillAmount_ : 1.0f;
  if (f <= 0.0f) return;

  glm::vec2 lo{0.0f}, hi{1.0f};  // the shown part, as a fraction of the rectangle (y down)
  if (f < 1.0f) {
    switch (fillMethod) {
      case FillMethod::Horizontal:
        if (fillOrigin == 1)
          lo.x = 1.0f - f;
        else
          hi.x = f;
        break;
      case FillMethod::Vertical:
        if (fillOrigin == 1)
          hi.y = f;  // from the top down
        else
          lo.y = 1.0f - f;  // from the bottom up
        break;
      case FillMethod::Radial360:
        DrawRadial(ctx, rect, texture);
        return;
    }
  }
  const glm::vec2 size = rect.size();
  const glm::vec2 a = rect.min + lo * size;
  const glm::vec2 b = rect.min + hi * size;
  const glm::vec2 corners[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
  ctx.list.AddQuad(texture, corners, missing ? kMissing.WithAlpha(drawColor().a) : drawColor(), lo,
                   hi);
}

// A fan from the centre: the edge point where the sweep starts, the corners it passes, and the
// edge point where it ends. Angles are taken on the unit square, then stretched to the rect.
void Image::DrawRadial(UiDrawContext& ctx, const PixelRect& rect, int texture) const {
  constexpr float kPi = std::numbers::pi_v<float>;
  // Start directions in screen space (y down): bottom, right, top, left.
  const float startAngle = (std::clamp(fillOrigin, 0, 3) * -0.5f + 0.5f) * kPi;
  const float dir = fillClockwise ? 1.0f : -1.0f;  // y down: a growing angle turns clockwise
  const float sweep = fillAmount_ * 2.0f * kPi;
  auto edge = [&](float along) {
    const float a = startAngle + dir * along;
    const glm::vec2 d{std::cos(a), std::sin(a)};
    return glm::vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
  };
  std::vector<glm::vec2> fan{glm::vec2(0.5f), edge(0.0f)};
  for (int k = 0; k < 4; ++k) {
    const float corner = kPi * 0.25f + k * kPi * 0.5f;  // starts are mid-edge: corners at 45°
    if (corner < sweep) fan.push_back(edge(corner));
  }
  fan.push_back(edge(sweep));

  const Color c = texture < 0 && shownSprite() ? kMissing.WithAlpha(drawColor().a) : drawColor();
  std::vector<DrawVertex> verts;
  verts.reserve(fan.size());
  for (const glm::vec2& p : fan) verts.push_back(DrawVertex{rect.min + p * rect.size(), c, p});
  std::vector<uint32_t> idx;
  for (uint32_t i = 1; i + 1 < verts.size(); ++i) idx.insert(idx.end(), {0, i, i + 1});
  ctx.list.AddTriangles(texture, verts.data(), verts.size(), idx.data(), idx.size());
}

}  // namespace engine
