#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// The shop's pencil page: its items appear one by one the first time the page shows.
class PencilStock : public engine::Component {
 public:
  int32_t nextItem = 0;  // the next item to show

  static void Reflect(engine::TypeBuilder<PencilStock>& t);

  void Start() override;
  void RevealNext();
};

}  // namespace game
