#pragma once
#include <glm/glm.hpp>

namespace engine {

// The game is framed for a 9:16 portrait view; any other output shape gets bars.
inline constexpr int kViewAspectWidth = 9;
inline constexpr int kViewAspectHeight = 16;

// The largest 9:16 rectangle centred in an output of the given pixel size: x, y, w, h with the
// origin at the top-left. Bars are left or right on wide outputs, above and below on tall ones.
// The world camera and the UI canvas both map through this rectangle.
glm::ivec4 Letterbox(glm::ivec2 output);

}  // namespace engine
