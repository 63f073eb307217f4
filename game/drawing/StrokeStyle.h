#pragma once
#include <string>

#include "engine/core/Color.h"

namespace game {

// How a stroke's segments come out: the tag they carry (which dog heads and targets they can
// reach) and the colour they are drawn in. A draw zone hands its style to the stroke at its
// press; the level's own style comes from scene data.
struct StrokeStyle {
  engine::Color color = engine::Color::Black();
  std::string tag = "Untagged";

  bool operator==(const StrokeStyle&) const = default;
};

}  // namespace game
