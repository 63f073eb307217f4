#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Text;
}

namespace game {

// One of the player's levels on the My levels page: its title and stars, and its buttons
// (play, edit, copy, delete, share), each acting on the level the row stands for.
class MyLevelRow : public engine::Component {
 public:
  engine::Handle<engine::Text> Title;
  engine::Handle<engine::Text> Stars;
  std::string levelId;  // set by the page

  static void Reflect(engine::TypeBuilder<MyLevelRow>& t);

  void Play();
  void Edit();
  void Copy();
  void Delete();
  // Starts naming the level (the page asks for the name).
  void Rename();
  // Puts a proven level's link (in the browser) or share code (on the desktop) on the
  // clipboard; the page says what came of it.
  void Share();
};

}  // namespace game
