/*
 * Turns scene JSON into vectors, colours and object handles, and packs colours into 32 bits.
 * Vector and colour readers choose by the value's shape, ending in ctx.Fail when none fits.
 * Non-null handles are filled by a callback given to the load context.
 */
#include "engine/core/FieldCodec.h"

#include <cstdio>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
float Num(const Json& j, LoadContext& ctx) { return static_cast<float>(ctx.ReadNumber(j)); }
}  // namespace

void FieldCodec<glm::vec2>::Read(const Json& j, LoadContext& ctx, glm::vec2& v) {
  if (j.is_array() && j.size() == 2) {
    v = {Num(j[0], ctx), Num(j[1], ctx)};
  } else if (j.is_object() && j.contains("x") && j.contains("y")) {
    v = {Num(j["x"], ctx), Num(j["y"], ctx)};
  } else {
    ctx.Fail("expected [x, y]");
  }
}

void FieldCodec<glm::vec3>::Read(const Json& j, LoadContext& ctx, glm::vec3& v) {
  if (j.is_array() && (j.size() == 2 || j.size() == 3)) {
    // Two numbers leave z at 0: [3, 4] gives (3, 4, 0).
    v = {Num(j[0], ctx), Num(j[1], ctx), j.size() == 3 ? Num(j[2], ctx) : 0.0f};
  } else {
    ctx.Fail("expected [x, y] or [x, y, z]");
  }
}

void FieldCodec<Color>::Read(const Json& j, LoadContext& ctx, Color& v) {
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    v = {Num(j[0], ctx), Num(j[1], ctx), Num(j[2], ctx), j.size() == 4 ? Num(j[3], ctx) : 1.0f};
    return;
  }
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The size checks matter because sscanf ignores text after its last match; six digits keep a
    // at 255, so "#ff0000" gives (1, 0, 0, 1).
    if ((s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
        (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4)) {
      v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
      return;
    }
  }
  ctx.Fail("expected a colour: [r, g, b, a] in 0..1 or \"#rrggbb\"");
}

void FieldCodec<Handle<GameObject>>::Read(const Json& j, LoadContext& ctx, Handle<GameObject>& v) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  // The callback writes through a reference, so v must outlive any call of it.
  ctx.ReadObjectRef(j, [&v](GameObject* o) { v = Handle<GameObject>(o); });
}

Json FieldCodec<Handle<GameObject>>::Write(const Handle<GameObject>& v) {
  return LoadContext::DescribeObject(v.get());
}

uint32_t Color::ToRGBA8() const {
  auto c = [](float f) {
    f = f >= 0 ? (f > 1 ? 1 : f) : 0;  // NaN reads as 0
    // Adding 0.5 rounds to nearest: 0.5 becomes 128.
    return static_cast<uint32_t>(f * 255.0f + 0.5f);
  };
  // Red takes the top byte: opaque red is 0xFF0000FF.
  return (c(r) << 24) | (c(g) << 16) | (c(b) << 8) | c(a);
}

}  // namespace engine
