#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Clipboard;
class Net;
}  // namespace engine

namespace engine::host {

// What differs between the desktop and the browser around the engine, one implementation in
// engine/platform/native, one in engine/platform/web.

// Calls frame() once per display frame while it returns true. On the desktop this returns when
// frame() says stop. In the browser the page must give control back after every frame, so the
// loop is handed to the browser's animation frame and this never returns: the caller's locals
// stay alive for the page's lifetime. A page cannot quit: there a stop is ignored.
void RunFrameLoop(std::function<bool()> frame);

// Makes the data folder's last committed writes survive the process (a no-op where the file
// system already does). The store calls it after each commit.
void PersistData();

// The game now shows `scene`; `home` when it is the first screen, where back leaves the game.
// The page keeps a history entry on every other screen, so the browser's back button (and an
// installed app's back gesture) runs the game's own back step instead of leaving the page.
void ScreenShown(const std::string& scene, bool home);

// Where the game's content is: the source tree's folder, or the page's content package.
std::filesystem::path ContentDir();

// The page's own clipboard (the browser's Clipboard API); null where the window system's is used.
std::unique_ptr<Clipboard> CreateClipboard();

// The page's address without its #fragment, for links into the game; empty outside a page.
std::string PageAddress();

// Asks the player for a line of text with the page's own prompt (`question`, starting from
// `initial`): true with `answer` when given, false when cancelled or where there is no such
// prompt (the desktop types into the game's own field instead).
bool AskText(const std::string& question, const std::string& initial, std::string& answer);

// Seconds the player has already waited for the game before it started: the page's download
// and start in the browser (from the moment the page was asked for); 0 on the desktop, where
// the game is running as soon as its window can be.
double SecondsWaitedBeforeStart();

// The network service this build has (the browser's HTTP client is the page's fetch).
std::unique_ptr<Net> CreateNet();

}  // namespace engine::host
