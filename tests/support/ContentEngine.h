#pragma once
// The game as tests run it: an engine with the game's types, on the shipped content or on a
// folder the test writes, with a memory store, no window and no sound device, and input that
// the test scripts frame by frame. It is an Engine, so a test uses it wherever one is wanted.
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "tests/support/ScriptedPointer.h"

namespace engine {
class ReplaySource;
}

namespace testsupport {

class RecordingAudio;

class ContentEngine : public engine::Engine {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit ContentEngine(engine::EngineConfig config = {});
  explicit ContentEngine(const std::filesystem::path& contentDir);

  // The input of the next frame: events queued here arrive in that frame only. Gone once a
  // test sets another input source (a replay) until ScriptPointer puts one back.
  ScriptedPointer& pointer() { return *pointer_; }
  // Puts a fresh scripted input back, after a test played a replay through the engine.
  ScriptedPointer& ScriptPointer();
  // Plays a replay as the app does: its screen positions scaled to this screen, its world
  // positions through the main camera of the scene playing.
  void PlayReplay(std::unique_ptr<engine::ReplaySource> replay);
  // Swaps in a sound backend that keeps what plays; the engine owns it.
  RecordingAudio& RecordAudio();

  // Loads a scene now and runs its first frame, in which its objects wake and start.
  void Open(const std::string& scene);
  // Frames of 1/60 s for `seconds`, rounded to whole frames.
  void Seconds(float seconds);

  // The screen pixel of a world point under the levels' camera: 10.8 x 19.2 units on
  // 1080 x 1920 pixels, the origin in the middle.
  static glm::vec2 ScreenOf(glm::vec2 world);
  // One pointer event at a world point, delivered in a frame of its own.
  void Pointer(engine::InputEvent::Kind kind, glm::vec2 world);
  void Down(glm::vec2 world) { Pointer(engine::InputEvent::Kind::Down, world); }
  void Move(glm::vec2 world) { Pointer(engine::InputEvent::Kind::Move, world); }
  void Up(glm::vec2 world) { Pointer(engine::InputEvent::Kind::Up, world); }
  // The finger lifted where it last was.
  void Up();
  // A key pressed in the next frame, which then runs.
  void Press(engine::Key key);

 private:
  ScriptedPointer* pointer_ = nullptr;
};

}  // namespace testsupport
