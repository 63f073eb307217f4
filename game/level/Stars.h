#pragma once
#include <array>
#include <cstdint>

namespace game {

// Ink left, in whole percent of a full gauge, above which a win earns one, two or three stars.
inline constexpr std::array<int, 3> kStarInk{25, 50, 75};

// The gauge's value (1 full) in whole percent, rounded down: what the label shows and the
// stars are judged on.
int InkPercent(float ink);

// The stars a win earns with this much ink left (1 a full gauge): more than kStarInk[n - 1]
// percent earns n.
int32_t StarsForInk(float ink);

// Whether the HUD's preview still shows star n (1 to 3) at this percentage. The preview keeps a
// star at exactly its threshold, where the award no longer gives it.
bool StarPreviewShown(int star, int percent);

}  // namespace game
