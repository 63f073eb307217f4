#pragma once
#include <array>
#include <cstdint>

namespace game {

// Ink left, in whole percent of a full gauge, above which a win earns one, two or three stars.
// The HUD's preview and the award at the win both read them, so what the HUD shows is what a
// win at that moment gives.
inline constexpr std::array<int, 3> kStarInk{25, 50, 75};

// The gauge's value (1 full) in whole percent, rounded down: what the label shows and the
// stars are judged on.
int InkPercent(float ink);

// The stars a win earns with this percentage of ink left: more than kStarInk[n - 1] earns n.
int32_t StarsForPercent(int percent);

// The stars a win earns with this much ink left (1 a full gauge).
int32_t StarsForInk(float ink);

// Whether the HUD's preview still shows star n (1 to 3) at this percentage: exactly while a win
// would earn it.
bool StarPreviewShown(int star, int percent);

}  // namespace game
