#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Routine.h"

namespace game {

// Beside the promotion page in the main menu: when the feed's full-screen pictures came in while
// no page was there to open (during the start-up splash), it opens the page once, 3 s after the
// menu shows them. A page the feed has already opened in this run is not opened again.
class MenuPromotionStarter : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<MenuPromotionStarter>& t);
  void Start() override;

 private:
  engine::Routine WaitForPictures();
};

}  // namespace game
