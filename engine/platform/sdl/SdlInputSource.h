#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class SdlRenderBackend;

// The live pointer and keys from SDL's event queue. The primary pointer is the left mouse button
// or the first finger down; positions are in output pixels, so high-DPI windows line up with
// what is drawn.
class SdlInputSource : public InputSource {
 public:
  explicit SdlInputSource(const SdlRenderBackend& output);

  // Appends this frame's events to out.
  void Poll(int64_t frame, std::vector<InputEvent>& out) override;
  // The window was closed or the system asked the game to quit.
  bool quitRequested() const { return quitRequested_; }

 private:
  // Who holds the primary pointer: a second finger or the mouse during a touch is ignored.
  enum class Holder { None, Mouse, Finger };
  glm::vec2 FromWindow(int x, int y) const;
  glm::vec2 FromTouch(float x, float y) const;
  bool HoldsFinger(int64_t touch, int64_t finger) const;
  void Emit(InputEvent::Kind kind, glm::vec2 position, std::vector<InputEvent>& out);
  void EmitSecond(InputEvent::Kind kind, glm::vec2 position, std::vector<InputEvent>& out);
  bool HoldsSecond(int64_t touch, int64_t finger) const {
    return second_ && touch == secondTouch_ && finger == secondFinger_;
  }

  const SdlRenderBackend& output_;
  Holder holder_ = Holder::None;
  int64_t touch_ = 0;  // the device and finger holding the pointer
  int64_t finger_ = 0;
  // A second finger down while the first holds the pointer: reported as finger 1.
  bool second_ = false;
  int64_t secondTouch_ = 0, secondFinger_ = 0;
  glm::vec2 position_{0.0f};
  bool quitRequested_ = false;
  bool focused_ = false;  // the window has had the keyboard focus since it last lost it
  bool settled_ = false;  // the first batch of events (the window's making) is behind
};

}  // namespace engine
