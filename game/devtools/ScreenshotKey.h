#pragma once
#include <filesystem>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// Developer key G: saves the screen as "<product>_ScreenShot-<w>X<h>-<n>.png" in the data
// dir's screenshots folder, n the counter under "number". A name already taken (the counter
// starts again at 0 after a reset) moves on to the next free number instead of overwriting.
class ScreenshotKey : public engine::Component {
 public:
  std::string resolution;  // width "X" height of the last capture

  static void Reflect(engine::TypeBuilder<ScreenshotKey>& t);

  void Update() override;

  // The file name for counter value n on the current screen.
  std::string FileName(int n) const;
  std::filesystem::path Folder() const;
};

}  // namespace game
