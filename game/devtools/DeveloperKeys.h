#pragma once

namespace engine {
class Engine;
}

namespace game {

// The screenshot key (G) and the progress reset key (Delete) serve the people who make and
// test the game: they act only with developer tools on (--dev or INKFALL_DEV=1), so a player's
// stray key press never wipes their progress.
namespace DeveloperKeys {
bool On(const engine::Engine& engine);
bool ScreenshotPressed(const engine::Engine& engine);
bool ResetPressed(const engine::Engine& engine);
}  // namespace DeveloperKeys

}  // namespace game
