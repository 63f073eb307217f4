// The primary pointer and a second finger: the second finger is tracked on its own (two-finger
// gestures), never moves the primary pointer, and is left out of recordings.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"

namespace {

using engine::InputEvent;

InputEvent Event(InputEvent::Kind kind, glm::vec2 at, int finger = 0) {
  InputEvent e{kind};
  e.position = at;
  e.finger = finger;
  return e;
}

TEST(Input, ASecondFingerIsTrackedApartAndNotRecorded) {
  engine::Input input;
  input.SetRecording(true);
  struct Frame {
    std::vector<InputEvent> events;
    bool held, down, second;
    glm::vec2 pointer, secondAt;
  };
  const std::vector<Frame> frames = {
      {{Event(InputEvent::Kind::Down, {10, 10})}, true, true, false, {10, 10}, {0, 0}},
      {{Event(InputEvent::Kind::Down, {50, 60}, 1)}, true, false, true, {10, 10}, {50, 60}},
      {{Event(InputEvent::Kind::Move, {12, 10}), Event(InputEvent::Kind::Move, {55, 60}, 1)},
       true,
       false,
       true,
       {12, 10},
       {55, 60}},
      // The second finger lifting lifts no pointer.
      {{Event(InputEvent::Kind::Up, {55, 60}, 1)}, true, false, false, {12, 10}, {55, 60}},
      {{Event(InputEvent::Kind::Down, {70, 70}, 1), Event(InputEvent::Kind::Away, {0, 0})},
       true,
       false,
       false,
       {12, 10},
       {70, 70}},
  };
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    input.BeginFrame(frames[i].events);
    EXPECT_EQ(input.GetMouseButton(), frames[i].held);
    EXPECT_EQ(input.GetMouseButtonDown(), frames[i].down);
    EXPECT_EQ(input.SecondTouchHeld(), frames[i].second);
    EXPECT_EQ(input.mousePosition(), frames[i].pointer);
    EXPECT_EQ(input.secondTouchPosition(), frames[i].secondAt);
  }
  // Only the primary pointer's events (and the time away) are in the recording.
  ASSERT_EQ(input.Recorded().size(), 3u);
  for (const auto& [frame, e] : input.Recorded()) EXPECT_EQ(e.finger, 0);
}

}  // namespace
