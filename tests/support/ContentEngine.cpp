/*
 * Test input reaches the engine by being queued on a ScriptedPointer and then running one 1/60 s
 * frame, so each gesture call returns with its frame already played. The engine owns the input
 * source and pointer_ only borrows it, which ties the gesture calls to the scripted source.
 * PlayReplay ends that arrangement, and ScriptPointer must run again before the next gesture.
 */
#include "tests/support/ContentEngine.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/input/ReplaySource.h"
#include "engine/render/Camera.h"
#include "engine/store/Store.h"
#include "game/GameTypes.h"
#include "tests/support/RecordingAudio.h"

namespace testsupport {

namespace {

engine::EngineConfig InFolder(const std::filesystem::path& contentDir) {
  engine::EngineConfig config;
  config.contentDir = contentDir;
  return config;
}

}  // namespace

ContentEngine::ContentEngine(engine::EngineConfig config) : engine::Engine(std::move(config)) {
  game::RegisterGameTypes(types());
  // Whatever the engine's default, a test never writes the player's files.
  SetStore(std::make_unique<engine::MemoryStore>());
  ScriptPointer();
}

ContentEngine::ContentEngine(const std::filesystem::path& contentDir)
    : ContentEngine(InFolder(contentDir)) {}

ScriptedPointer& ContentEngine::ScriptPointer() {
  // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
  auto source = std::make_unique<ScriptedPointer>();
  pointer_ = source.get();
  SetInputSource(std::move(source));
  return *pointer_;
}

void ContentEngine::PlayReplay(std::unique_ptr<engine::ReplaySource> replay) {
  replay->SetScreenSize({screen().width, screen().height});
  replay->SetWorldToScreen(engine::Camera::MainWorldToScreen(*this));
  // Cleared because the scripted source is about to be replaced, and pointer_ must not outlive it.
  pointer_ = nullptr;
  SetInputSource(std::move(replay));
}

RecordingAudio& ContentEngine::RecordAudio() {
  auto audio = std::make_unique<RecordingAudio>();
  RecordingAudio& recorder = *audio;
  SetAudioBackend(std::move(audio));
  return recorder;
}

void ContentEngine::Open(const std::string& scene) {
  LoadSceneNow(scene);
  Frame(kFrame);
}

void ContentEngine::Seconds(float seconds) {
  // Rounding instead of truncating keeps a product just below a whole number from losing a frame;
  // 0.99 s gives 59.4 and so 59 frames.
  RunFrames(static_cast<int>(std::lround(seconds * 60.0f)), kFrame);
}

glm::vec2 ContentEngine::ScreenOf(glm::vec2 world) {
  // World y grows upwards and screen y downwards, hence the minus: (1.5, -6.85) lands on pixel
  // (690, 1645).
  return {540.0f + world.x * 100.0f, 960.0f - world.y * 100.0f};
}

void ContentEngine::Pointer(engine::InputEvent::Kind kind, glm::vec2 world) {
  pointer_->next.push_back({kind, ScreenOf(world)});
  Frame(kFrame);
}

void ContentEngine::Up() {
  // mousePosition() is already in screen pixels, so it bypasses ScreenOf.
  pointer_->next.push_back({engine::InputEvent::Kind::Up, input().mousePosition()});
  Frame(kFrame);
}

void ContentEngine::Press(engine::Key key) {
  pointer_->next.push_back({engine::InputEvent::Kind::Key, {}, key});
  Frame(kFrame);
}

}  // namespace testsupport
