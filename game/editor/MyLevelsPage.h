#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// The My levels page: a row (RowTemplate) per level of the player's, from the data dir, with
// the stars its latest win stored.
class MyLevelsPage : public engine::Component {
 public:
  std::string RowTemplate;
  float RowHeight = 150;
  engine::Handle<engine::GameObject> List;

  static constexpr int kMaxRows = 8;

  static void Reflect(engine::TypeBuilder<MyLevelsPage>& t);
  void Start() override;
};

}  // namespace game
