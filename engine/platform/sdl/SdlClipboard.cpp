/*
 * Passes text between the game and SDL's clipboard, giving an empty string when there is nothing
 * to read.
 */
#include "engine/platform/sdl/SdlClipboard.h"

#include <SDL.h>

#include "engine/log/Log.h"

namespace engine {

std::string SdlClipboard::Text() {
  if (!SDL_HasClipboardText()) return "";
  char* text = SDL_GetClipboardText();
  if (!text) return "";
  std::string out(text);
  // SDL allocated this buffer, so SDL_free must release it, after the copy.
  SDL_free(text);
  return out;
}

bool SdlClipboard::SetText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  Log::warning(std::string("the clipboard did not take the text: ") + SDL_GetError());
  return false;
}

}  // namespace engine
