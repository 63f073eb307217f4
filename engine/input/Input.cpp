/*
 * Turns a frame's list of events into the state the game queries. BeginFrame clears what lasts one
 * frame (edges, keys, typed text) and feeds each event to Apply, while held flags and positions
 * carry over. Events from a second finger change only the second-touch fields.
 */
#include "engine/input/Input.h"

#include <array>
#include <utility>

namespace engine {
namespace {
constexpr std::array<std::pair<Key, const char*>, 14> kKeyNames{{{Key::G, "G"},
                                                                 {Key::Delete, "Delete"},
                                                                 {Key::Escape, "Escape"},
                                                                 {Key::R, "R"},
                                                                 {Key::H, "H"},
                                                                 {Key::N, "N"},
                                                                 {Key::Space, "Space"},
                                                                 {Key::Left, "Left"},
                                                                 {Key::Right, "Right"},
                                                                 {Key::Up, "Up"},
                                                                 {Key::Down, "Down"},
                                                                 {Key::Backspace, "Backspace"},
                                                                 {Key::Return, "Return"},
                                                                 {Key::Text, "Text"}}};
}  // namespace

const char* KeyName(Key key) {
  for (auto& [k, n] : kKeyNames)
    if (k == key) return n;
  return "?";
}

// Leaves `key` untouched when the name is unknown, so callers must check the result. The match is
// exact, including case.
bool KeyFromName(const std::string& name, Key& key) {
  for (auto& [k, n] : kKeyNames)
    if (name == n) {
      key = k;
      return true;
    }
  return false;
}

void Input::BeginFrame(const std::vector<InputEvent>& events) {
  down_ = up_ = away_ = false;
  keysDown_.clear();
  typed_.clear();
  for (const auto& e : events) Apply(e);
}

void Input::Apply(const InputEvent& e) {
  if (e.finger != 0) {
    if (e.kind == InputEvent::Kind::Down || e.kind == InputEvent::Kind::Move) {
      secondPosition_ = e.position;
      // A Move updates the position but cannot start a hold; only a Down does.
      secondHeld_ = secondHeld_ || e.kind == InputEvent::Kind::Down;
    } else if (e.kind == InputEvent::Kind::Up) {
      secondHeld_ = false;
    }
    return;
  }
  // Recorded as it arrived, before the state below filters it, so a repeated Down is kept too. The
  // frame is the one last given to SetFrame.
  if (recording_) recorded_.emplace_back(frame_, e);
  switch (e.kind) {
    case InputEvent::Kind::Down:
      position_ = e.position;
      // A Down while already held makes no second edge. Down and Up in one frame leave both edges
      // set and held_ false, so a quick tap is not lost.
      if (!held_) down_ = true;
      held_ = true;
      break;
    case InputEvent::Kind::Move:
      position_ = e.position;
      break;
    case InputEvent::Kind::Up:
      if (held_) up_ = true;
      held_ = false;
      break;
    case InputEvent::Kind::Key:
      keysDown_.insert(e.key);
      // The length is tested before appending, so the text can pass 256: 255 bytes plus a piece of
      // 64 gives 319 at most.
      if (e.key == Key::Text && typed_.size() < 256) typed_ += e.text.substr(0, 64);
      break;
    case InputEvent::Kind::Away:
      away_ = true;
      secondHeld_ = false;
      break;
  }
}

}  // namespace engine
