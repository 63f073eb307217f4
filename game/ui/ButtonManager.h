#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/net/UrlOpener.h"

namespace game {

// The actions behind the menu and level buttons, one complete action per operation.
// Close and Shop work on the object tree around the button that carries this component.
class ButtonManager : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<ButtonManager>& t);

  void Home();            // "MainMenu"
  void Play();            // "LevelMenu"
  void LevelSelection();  // "LevelMenu"
  void Reload();          // the active scene again, by name
  void NextLevel();       // the scene after the active one in the build order
  void Close();           // hides the panel the button sits in (its parent)
  void Shop();            // shows the panel the button holds (its first child)
  void Hint();            // reveals every hint object of the level
  void PrivacyPolicy();   // opens the privacy-policy page from the game's settings

  // The opener used for web pages; the desktop's browser unless replaced (tests record).
  void SetUrlOpener(std::unique_ptr<engine::UrlOpener> opener) { opener_ = std::move(opener); }

 private:
  std::unique_ptr<engine::UrlOpener> opener_;
};

}  // namespace game
