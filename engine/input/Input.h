#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Text: letters typed (the event's `text`), for a name being entered.
enum class Key {
  G,
  Delete,
  Escape,
  R,
  H,
  N,
  Space,
  Left,
  Right,
  Up,
  Down,
  Backspace,
  Return,
  Text
};
const char* KeyName(Key key);
bool KeyFromName(const std::string& name, Key& key);

// What the pointer and keys did in one frame. Positions are screen pixels, origin top-left.
struct InputEvent {
  // Away: the window was hidden or lost the focus (the player looked elsewhere).
  enum class Kind { Down, Move, Up, Key, Away } kind;
  glm::vec2 position{0.0f};
  Key key = Key::G;
  std::string text{};  // Key::Text: what was typed, UTF-8
  // 1 for a second finger on a touch screen (Down, Move, Up only): it moves no pointer, only
  // the second touch, and is never recorded (a replay is the primary pointer's strokes).
  int finger = 0;
};

// Supplies each frame's events: the SDL window, a replay file, or a test script.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void Poll(int64_t frame, std::vector<InputEvent>& out) = 0;
  // True once a finite source (a replay) has nothing more to give.
  virtual bool Finished() const { return false; }
};

// The primary pointer (left mouse button or first touch) and the keys, per frame.
class Input {
 public:
  bool GetMouseButtonDown(int button = 0) const { return button == 0 && down_; }
  bool GetMouseButton(int button = 0) const { return button == 0 && held_; }
  bool GetMouseButtonUp(int button = 0) const { return button == 0 && up_; }
  // Screen pixels, origin at the top-left of the window.
  glm::vec2 mousePosition() const { return position_; }
  bool GetKeyDown(Key key) const { return keysDown_.count(key) > 0; }
  // The text typed this frame (the keyboard's letters, as the system composed them).
  const std::string& typedText() const { return typed_; }
  // The window was hidden or lost the focus this frame.
  bool WentAway() const { return away_; }
  // A second finger held on a touch screen (two-finger gestures), in screen pixels.
  bool SecondTouchHeld() const { return secondHeld_; }
  glm::vec2 secondTouchPosition() const { return secondPosition_; }

  // Applies one frame's events: edges from this frame, held state carried over.
  void BeginFrame(const std::vector<InputEvent>& events);
  // Test helpers: drive the pointer directly.
  void Apply(const InputEvent& e);

  // Recorder: every event applied is appended here when recording is on.
  void SetRecording(bool on) { recording_ = on; }
  const std::vector<std::pair<int64_t, InputEvent>>& Recorded() const { return recorded_; }
  void SetFrame(int64_t frame) { frame_ = frame; }

 private:
  bool down_ = false, held_ = false, up_ = false, away_ = false;
  glm::vec2 position_{0.0f};
  bool secondHeld_ = false;
  glm::vec2 secondPosition_{0.0f};
  std::set<Key> keysDown_;
  std::string typed_;
  bool recording_ = false;
  int64_t frame_ = 0;
  std::vector<std::pair<int64_t, InputEvent>> recorded_;
};

}  // namespace engine
