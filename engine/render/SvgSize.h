#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <string_view>

namespace engine {

// The natural size in pixels of an SVG picture: one rule for the sprite asset and the SDL
// texture cache, so a headless run and a window see sprites the same size (sprite size feeds
// visibility, and visibility decides lost water).
//
// The root's width and height in absolute units at 96 per inch (px or none, in, cm, mm, pt,
// pc); a side that is missing or relative (%, em, ex) comes from the view box's aspect, or
// both from the view box; fractions round up, as the rasteriser sizes its surface. {0, 0} when
// the file gives no size, or a side past a million pixels.
glm::ivec2 SvgSize(std::string_view text);
glm::ivec2 SvgFileSize(const std::filesystem::path& file);

}  // namespace engine
