#pragma once
#include <cstdint>

#include "game/ui/ButtonManager.h"

namespace game {

// The reveal shared by the three shop pages: every item refreshed and hidden when the page
// first shows, then one item shown per call of the repeating "Enab", every 0.1 s.
namespace SkinPage {
using Refresh = void (ButtonManager::*)();
void Begin(engine::Component& page, Refresh refresh);
void Step(engine::Component& page, int32_t& nextItem);
}  // namespace SkinPage

}  // namespace game
