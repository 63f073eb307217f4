/*
 * Works out an SVG's natural size from its root element alone. Text and file go through the same
 * rule, which tries width and height first and falls back on the view box. Whatever cannot be
 * parsed or measured gives {0, 0}, so callers must test for it.
 */
#include "engine/render/SvgSize.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>
#include <string>

namespace engine {
namespace {

// A length in pixels; 0 when it says nothing about the picture's own size.
float SvgLength(const char* text) {
  char* end = nullptr;
  const float v = std::strtof(text, &end);
  // The negated test also drops NaN. "10mm" gives 10 * 96 / 25.4, about 37.8, which Pixels later
  // rounds up to 38.
  if (end == text || !(v > 0)) return 0;
  std::string unit(end);
  std::erase_if(unit, [](unsigned char c) { return std::isspace(c); });
  if (unit.empty() || unit == "px") return v;
  if (unit == "in") return v * 96.0f;
  if (unit == "cm") return v * 96.0f / 2.54f;
  if (unit == "mm") return v * 96.0f / 25.4f;
  if (unit == "pt") return v * 96.0f / 72.0f;
  if (unit == "pc") return v * 16.0f;
  return 0;  // percentages and font-relative units
}

int Pixels(float v) { return std::max(1, static_cast<int>(std::ceil(v))); }

glm::ivec2 SizeOf(const pugi::xml_document& doc) {
  const pugi::xml_node svg = doc.child("svg");
  if (!svg) return {0, 0};
  float w = SvgLength(svg.attribute("width").as_string());
  float h = SvgLength(svg.attribute("height").as_string());
  if (w <= 0 || h <= 0) {
    float box[4] = {0, 0, 0, 0};
    const char* p = svg.attribute("viewBox").as_string();
    // All four numbers must be there, even when only the aspect is needed.
    for (float& b : box) {
      while (*p == ',' || std::isspace(static_cast<unsigned char>(*p))) ++p;
      char* end = nullptr;
      b = std::strtof(p, &end);
      if (end == p) return {0, 0};
      p = end;
    }
    if (!(box[2] > 0) || !(box[3] > 0)) return {0, 0};
    if (w <= 0 && h <= 0) {
      w = box[2];
      h = box[3];
    } else if (w <= 0) {
      w = h * box[2] / box[3];
    } else {
      // The known side is kept: a width of 200 with a view box of 50 x 25 gives a height of 100.
      h = w * box[3] / box[2];
    }
  }
  // A side past a million pixels is no picture anyone draws, and past int it has no size at all.
  constexpr float kMaxSide = 1e6f;
  // This must come before Pixels, as casting a float beyond int's range is undefined; the negated
  // tests catch NaN too.
  if (!(w > 0) || !(h > 0) || !(w <= kMaxSide) || !(h <= kMaxSide)) return {0, 0};
  return {Pixels(w), Pixels(h)};
}

}  // namespace

glm::ivec2 SvgSize(std::string_view text) {
  pugi::xml_document doc;
  if (!doc.load_buffer(text.data(), text.size(), pugi::parse_minimal)) return {0, 0};
  return SizeOf(doc);
}

glm::ivec2 SvgFileSize(const std::filesystem::path& file) {
  pugi::xml_document doc;
  if (!doc.load_file(file.c_str(), pugi::parse_minimal)) return {0, 0};
  return SizeOf(doc);
}

}  // namespace engine
