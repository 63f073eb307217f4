/*
 * Turns a press of the screenshot key into a numbered picture file. Each press refreshes the
 * resolution text first, since the file name is built from it, then looks for a free number from
 * the stored counter upwards, saves, and stores the number after the one used.
 */
#include "game/devtools/ScreenshotKey.h"

#include <system_error>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/store/Store.h"
#include "game/core/Vocabulary.h"
#include "game/devtools/DeveloperKeys.h"

namespace game {

void ScreenshotKey::Reflect(engine::TypeBuilder<ScreenshotKey>& t) {
  t.Field("resolution", &ScreenshotKey::resolution);
}

std::string ScreenshotKey::FileName(int n) const {
  return engine().productName() + "_ScreenShot-" + resolution + "-" + std::to_string(n) + ".png";
}

std::filesystem::path ScreenshotKey::Folder() const {
  return engine().config().dataDir / "screenshots";
}

void ScreenshotKey::Update() {
  if (!DeveloperKeys::ScreenshotPressed(engine())) return;
  const engine::Screen& screen = engine().screen();
  resolution = std::to_string(screen.width) + "X" + std::to_string(screen.height);

  const std::filesystem::path folder = Folder();
  std::error_code ec;
  // With the error code passed in, a failure here does not throw; it shows up as a failed save
  // below.
  std::filesystem::create_directories(folder, ec);
  int n = engine().store().GetInt(Keys::Number);
  if (n < 0) n = 0;
  // Never overwrite an earlier picture: take the next free number.
  while (std::filesystem::exists(folder / FileName(n), ec)) ++n;
  // With the counter at 3 and pictures 3 and 4 present, this is picture 5 and the counter becomes
  // 6.
  const std::filesystem::path path = folder / FileName(n);

  engine::RenderBackend* backend = engine().renderBackend();
  if (backend && backend->SaveScreenshot(path.string()))
    engine::Log::info("screenshot saved: " + path.string());
  else
    engine::Log::warning("screenshot not saved: " + path.string());
  // Raised whether or not the capture worked, as the numbering always goes on.
  engine().store().SetInt(Keys::Number, n + 1);
}

}  // namespace game
