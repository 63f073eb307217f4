#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"

namespace game {

// The full-screen promotion page: one promotion picture, a control that opens its link and a
// close button that grows into view two seconds after the page first shows.
class MenuAdPage : public engine::Component {
 public:
  engine::Handle<engine::Image> image;
  engine::Handle<engine::GameObject> closeButton;
  bool portraitLoaded = false;
  bool iconLoaded = false;
  bool landscapeLoaded = false;

  static void Reflect(engine::TypeBuilder<MenuAdPage>& t);
  // The registered page (the latest created), if it still exists.
  static MenuAdPage* Instance(const engine::Engine& engine);

  void Awake() override;

  // Routines for the caller's object: pick an entry now, show the page after 3 s / 0.2 s.
  engine::Routine OpenLater();
  engine::Routine OpenSoon();
  void OpenLink();
  void Close();
  const std::string& shownLink() const { return link_; }

 private:
  engine::Routine Open(float wait);
  std::string link_;
};

}  // namespace game
