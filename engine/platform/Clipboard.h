#pragma once
#include <string>

namespace engine {

// The text the player copies and pastes between the game and other programs. This one keeps the
// text to itself (headless runs, tests); the window system's and the page's replace it.
class Clipboard {
 public:
  Clipboard() = default;
  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;
  virtual ~Clipboard() = default;

  // Empty when there is no text to paste.
  virtual std::string Text() { return text_; }
  // False when the text could not be handed over.
  virtual bool SetText(const std::string& text) {
    text_ = text;
    return true;
  }

 private:
  std::string text_;
};

}  // namespace engine
