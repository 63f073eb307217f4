#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// The actions behind the menu and level buttons, one complete action per operation.
// Close and Shop work on the object tree around the button that carries this component.
class ButtonManager : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<ButtonManager>& t);

  void Home();            // "MainMenu"
  void Play();            // "LevelMenu"
  void LevelSelection();  // "LevelMenu"
  void Create();          // "Editor", the level editor
  void MyLevels();        // "MyLevels", the player's own levels
  void Reload();          // the active scene again, by name
  void NextLevel();       // the scene after the active one in the build order
  void Close();           // hides the panel the button sits in (its parent)
  void Shop();            // shows the panel the button holds (its first child)
  void Hint();            // reveals every hint object of the level
  void PrivacyPolicy();  // the privacy-policy page from the game's settings, by the engine's opener
  void Settings();       // shows the screen's settings panel (the object "SettingsPanel")

  // Skin shop. On an item named by its index: Select stores the index under the kind's key and
  // refreshes every item of the page; Check shows the item's mark when it is the stored one.
  void PencilSelect();
  void PencilCheck();
  void PlantSelect();
  void PlantCheck();
  void WaterSelect();
  void WaterCheck();
  // On a tab of the tab bar (plant, water colour, pencil): shows this tab, hides the others.
  void PlantMenu();
  void WaterMenu();
  void PencilMenu();

 private:
  void Select(const std::string& key, void (ButtonManager::*check)());
  void Check(const std::string& key);
  void Tab(int otherA, int otherB);
};

}  // namespace game
