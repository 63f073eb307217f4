#pragma once
#include <string>

#include "engine/platform/Clipboard.h"

namespace engine {

// The window system's clipboard (needs SDL's video system, which a window starts).
class SdlClipboard : public Clipboard {
 public:
  std::string Text() override;
  bool SetText(const std::string& text) override;
};

}  // namespace engine
